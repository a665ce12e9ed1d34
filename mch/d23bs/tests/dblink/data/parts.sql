-- The parts database of the link's tests: the same statements make it in
-- SQLite and in PostgreSQL.
CREATE TABLE bolts (d INTEGER, name VARCHAR(10), len DOUBLE PRECISION, note TEXT);
INSERT INTO bolts VALUES (6, 'M6', 12.5, 'fine');
INSERT INTO bolts VALUES (8, 'M8', 16.0, 'coarse');
INSERT INTO bolts VALUES (10, 'M10', 20.25, NULL);
INSERT INTO bolts VALUES (12, 'M12', 24.0, 'it''s');
INSERT INTO bolts VALUES (16, 'M16', 32.0, 'the longest note');
CREATE TABLE reals (x DOUBLE PRECISION, n INTEGER);
INSERT INTO reals VALUES (1.0, 10);
INSERT INTO reals VALUES (2.0, 20);
INSERT INTO reals VALUES (3.0, 30);
INSERT INTO reals VALUES (4.0, 40);
CREATE TABLE "we""ird; drop" (v INTEGER);
INSERT INTO "we""ird; drop" VALUES (7);
CREATE VIEW big_bolts AS SELECT d, name FROM bolts WHERE d >= 10;
CREATE TABLE huge (h BIGINT);
INSERT INTO huge VALUES (3000000000);
