/* The C twin of the T32 writer's benchmark: the same file of N single
   elements (an outer contour, its edge and its segment each, after a head
   and a view) printed with fprintf, "%ld\n", "%20.15f\n" and "%s\n" as the
   file's form gives them. With --read it reads such a file line by line
   (fgets, strtol, strtod, the texts copied), the floor of a reader, timed
   in CPU time.
   Usage: t32write OUT.t32 [N]   |   t32write --read IN.t32
   Prints the seconds it took and MB/s on stderr.
   Build: gcc -O2 t32write.c -o t32write */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static unsigned long long s = 42;
static double rnd(double lo, double hi) {
  s = s * 6364136223846793005ULL + 1442695040888963407ULL;
  return lo + (hi - lo) * ((s >> 11) * (1.0 / 9007199254740992.0));
}

static double seconds(struct timespec a, struct timespec b) {
  return (b.tv_sec - a.tv_sec) + (b.tv_nsec - a.tv_nsec) / 1e9;
}

static int do_read(const char *path) {
  /* CPU time, the clock the library's reader is timed by. */
  struct timespec a, b; clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
  FILE *f = fopen(path, "r");
  if (!f) { perror(path); return 1; }
  char line[512], text[512];
  long bytes = 0, lines = 0; double sum = 0; long isum = 0;
  while (fgets(line, sizeof line, f)) {
    size_t n = strlen(line);
    bytes += (long)n; lines++;
    char *end;
    if (line[0] == ' ' || line[0] == '-' || (line[0] >= '0' && line[0] <= '9')) {
      if (strchr(line, '.')) sum += strtod(line, &end); else isum += strtol(line, &end, 10);
    } else {
      memcpy(text, line, n + 1);
    }
  }
  fclose(f);
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
  double t = seconds(a, b);
  fprintf(stderr, "%ld lines, %ld bytes, %.3f s, %.1f MB/s (%g %ld %c)\n", lines, bytes, t, bytes / t / 1e6,
          sum, isum, text[0]);
  return 0;
}

int main(int argc, char **argv) {
  if (argc < 2) { fprintf(stderr, "usage: t32write OUT.t32 [N] | t32write --read IN.t32\n"); return 2; }
  if (strcmp(argv[1], "--read") == 0) return argc > 2 ? do_read(argv[2]) : 2;
  long n = argc > 2 ? atol(argv[2]) : 100000;
  struct timespec a, b; clock_gettime(CLOCK_MONOTONIC, &a);
  FILE *f = fopen(argv[1], "w");
  if (!f) { perror(argv[1]); return 1; }
  fprintf(f, "##0#\n%s\n%s\n%s\n%s\n%s\n", "0.42", "bench", "Thu Jan  1 00:00:00 1970", "bench", "-");
  fprintf(f, "##3#\n%s\n%s\n", "XYview", "XYview_1");
  const double view[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1000, 1000, 0, 0, 1, 1};
  for (int i = 0; i < 17; i++) fprintf(f, "%20.15f\n", view[i]);
  const long ints[] = {1, 0, 0, 0, 0, -1, 0, -1, -1, -1, -1, 0};
  for (int i = 0; i < 12; i++) fprintf(f, "%ld\n", ints[i]);
  for (long i = 0; i < n; i++) {
    char id[64];
    snprintf(id, sizeof id, "{%8.8x,%8.8x,%8.8x,%4.4x}", 1u, 2u, 3u, (unsigned)(i & 0xffff));
    fprintf(f, "##7#\nOutcontour_%ld\n%s   (No real contour, only a single element.)\n%ld\n%ld\n%ld\n%ld\n%ld\n",
            i + 1, id, 0L, -1L, -1L, -1L, 0L);
    fprintf(f, "##5#\n%s\n%ld\n%ld\n%ld\n%ld\n%ld\n%ld\n%ld\n", id, 0L, 0L, 0L, -1L, -1L, -1L, 0L);
    double x0 = rnd(-500, 500), y0 = rnd(-500, 500), x1 = rnd(-500, 500), y1 = rnd(-500, 500);
    fprintf(f, "##6#\n%s\n%20.15f\n%20.15f\n%20.15f\n%20.15f\n%20.15f\n%20.15f\n%ld\n%ld\n%ld\n", "-", x0, y0, x1,
            y1, 0.0, 0.0, 0L, 0L, 0L);
  }
  long bytes = ftell(f);
  if (fclose(f)) { perror("fclose"); return 1; }
  clock_gettime(CLOCK_MONOTONIC, &b);
  double t = seconds(a, b);
  fprintf(stderr, "%ld elements, %ld bytes, %.3f s, %.1f MB/s\n", n, bytes, t, bytes / t / 1e6);
  return 0;
}
