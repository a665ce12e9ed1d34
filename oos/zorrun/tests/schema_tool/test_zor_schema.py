#!/usr/bin/env python3
"""The schema generator's answers to small sources: what it makes of a
valid one, and the error it gives for each kind of mistake."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(__file__), '..', '..', 'src', 'dbm', 'tools', 'schema', 'zor_schema.py')
NARROW = os.path.join(os.path.dirname(TOOL), 'narrow_includes.py')

HEAD = """module mini
  application 7
  prefix Mini
  version "V1.00"
  schema_library mini_schema lib/schema
  core_library mini_core lib/core
  value_base Mini_value mini/v_mini_value.h
  application_class Mini_application mini/app.h
"""

VALID = HEAD + """
object thing #5 class=hand header=mini/o_thing.h attr=selectable
  property size #6 value=length
  objval val #7 value=length
value length #3 class=placeholder
enum mode #8
  rep rep #9
  field fast #10 icon=-4
  field slow #11
action thing_make #12
  result res #13 object=thing
  par l #14 value=length
  par how #15 enum=mode
actiongroup ag #16
  ref thing_make #17
event thing_event #18 attr=passive data=length
"""


def run(source, *args):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, 'oos'))
        open(os.path.join(root, 'CMakeLists.txt'), 'w').close()
        path = os.path.join(root, 'mini.schema')
        with open(path, 'w') as f:
            f.write(source)
        out = os.path.join(root, 'out')
        r = subprocess.run([sys.executable, TOOL, path, '--out', out, '--root', root] + list(args),
                           capture_output=True, text=True)
        files = {}
        for d, _, names in os.walk(out):
            for n in names:
                with open(os.path.join(d, n)) as f:
                    files[os.path.relpath(os.path.join(d, n), out)] = f.read()
        return r, files


def check_mistakes(test, cases, runner):
    """Each source is refused with its message and its line, and nothing is
    written."""
    for what, source, message in cases:
        with test.subTest(what):
            r, files = runner(source)
            test.assertEqual(r.returncode, 2, what)
            test.assertIn(message, r.stderr)
            test.assertIn('line ', r.stderr)
            test.assertEqual(files, {}, 'nothing is written after a mistake')


def make_root(root, source):
    os.makedirs(os.path.join(root, 'oos'))
    open(os.path.join(root, 'CMakeLists.txt'), 'w').close()
    path = os.path.join(root, 'mini.schema')
    with open(path, 'w') as f:
        f.write(source)
    return path


def generate_into(root, path):
    return subprocess.run([sys.executable, TOOL, path, '--root', root], capture_output=True, text=True)


INC = 'lib/schema/include/mini_schema/'
CORE = 'lib/core/include/mini_core/'
CLASS_FAMILIES = ['base', 'events', 'enums', 'objvals', 'vis', 'objects', 'actions']


def all_classes(files, core=CORE, lo='mini'):
    return ''.join(text for name, text in sorted(files.items()) if name.startswith(core + '%s_classes_' % lo))


def check_only_in(test, files, stem, families, where):
    """Each declaration is in its family's header ("<stem>_<family>.h") and
    in no other family's."""
    for family in families:
        text = files['%s_%s.h' % (stem, family)]
        for other, decls in where.items():
            for d in decls:
                with test.subTest(family=family, decl=d):
                    (test.assertIn if other == family else test.assertNotIn)(d, text)


class NodeFamilies(unittest.TestCase):
    def check_families(self, files, stem, families, where, umbrella=True):
        """Each declaration is in its family's header and in no other; the
        whole header includes every family's in order. Gives the whole header."""
        check_only_in(self, files, stem, families, where)
        if not umbrella:
            return None
        umbrella = files[stem + '.h']
        self.assertEqual([l for l in umbrella.split('\n') if l.startswith('#include')],
                         ['#include "%s_%s.h"' % (stem.split('include/')[1], f) for f in families])
        return umbrella

    def test_each_kind_of_node_is_declared_in_its_family_header(self):
        r, files = run(VALID)
        self.assertEqual(r.returncode, 0, r.stderr)
        where = {
            'objects': ['n_mini_thing;', 'n_mini_thing_size;', 'n_mini_thing_val;', 's_mini_thing_val;'],
            'values': ['n_mini_length;'],
            'enums': ['n_mini_mode;', 'n_mini_mode_fast;', 's_mini_mode_fast;'],
            'actions_ag': ['n_mini_thing_make;', 'n_mini_thing_make_l;', 'n_mini_thing_make_res;',
                           'n_mini_ag_thing_make;'],
            'menus': ['n_mini_ag;'],
            'events': ['n_mini_thing_event;'],
            'lists': ['mini_lists[22];'],
            'tree': ['n_mini;', 'void mini_link_schema();'],
        }
        families = ['tree', 'lists', 'objects', 'values', 'enums', 'actions_ag', 'menus', 'viewports', 'events']
        self.check_families(files, INC + 'mini_nodes', families, where, umbrella=False)
        umbrella = files[INC + 'mini_nodes.h']
        self.assertNotIn('extern', umbrella)
        self.assertIn('#include "mini_schema/mini_nodes_actions.h"', umbrella)
        # The class headers use no node record: they need the tree header only.
        classes = files[CORE + 'mini_classes_base.h']
        self.assertIn('#include "mini_schema/mini_nodes_tree.h"', classes)
        self.assertNotIn('mini_nodes.h"', classes)

    def test_each_kind_of_class_is_declared_in_its_family_header(self):
        r, files = run(VALID.replace('  objval val #7 value=length\n',
                                     '  objval val #7 value=length\n  vis normal #19\n'))
        self.assertEqual(r.returncode, 0, r.stderr)
        where = {
            'base': ['class Mini_object : public Zor_object {', 'class Mini_alt : public Zor_alt {'],
            'events': ['class Mini_thing_event : public Mini_event {'],
            'enums': ['class Mini_mode : public Mini_enum {};', 'class Mini_mode_fast : public Mini_enum_field {};'],
            'objvals': ['class Mini_thing_val : public Mini_objval {};'],
            'vis': ['class Mini_thing_normal : public Mini_vis_method {};'],
            'objects': ['class Mini_thing_size : public Zor_par {'],
            'actions_ag': ['class Mini_thing_make : public Zor_action {', 'class Mini_thing_make_l : public Zor_par {'],
        }
        families = CLASS_FAMILIES[:-1] + ['actions_ag']
        self.check_families(files, CORE + 'mini_classes', families, where, umbrella=False)
        umbrella = files[CORE + 'mini_classes.h']
        self.assertNotIn(' : public ', umbrella)
        for family in families[1:]:
            self.assertIn('#include "mini_core/mini_classes_base.h"', files[CORE + 'mini_classes_%s.h' % family])
        # A generated source includes the families it uses, the whole header
        # when it uses them all.
        defs = files['lib/core/generated/mini_classes.cpp']
        # (every command family: the header that includes them all)
        self.assertIn('#include "mini_core/mini_classes_actions.h"', defs)
        self.assertNotIn('mini_classes_enums.h"', defs)
        self.assertNotIn('mini_classes.h"', defs)
        self.assertIn('#include "mini_core/mini_classes.h"', files['lib/core/generated/mini_inst.cpp'])

    def test_a_new_action_rewrites_the_header_of_its_family_and_leaves_the_others_alone(self):
        with tempfile.TemporaryDirectory() as root:
            path = make_root(root, FAMILIES)
            r = generate_into(root, path)
            self.assertEqual(r.returncode, 0, r.stderr)
            old = 1000000000

            def files_now():
                return {os.path.relpath(os.path.join(d, n), root): os.stat(os.path.join(d, n)).st_mtime
                        for d, _, ns in os.walk(os.path.join(root, 'lib')) for n in ns}

            def regenerate(source):
                for p in files_now():
                    os.utime(os.path.join(root, p), (old, old))
                with open(path, 'w') as f:
                    f.write(source)
                r = generate_into(root, path)
                self.assertEqual(r.returncode, 0, r.stderr)
                now = files_now()
                return {p for p, t in now.items() if t != old}, now

            touched, _ = regenerate(FAMILIES)
            self.assertEqual(touched, set(), 'a run on an unchanged source rewrites nothing')
            # An action of the group "ag_make" (its index is free).
            grown = FAMILIES.replace('actiongroup ag_make #40\n', 'action thing_mend #60\n  par l #61 value=length\n'
                                     'actiongroup ag_make #40\n  ref thing_mend #62\n')
            touched, _ = regenerate(grown)
            nodes = {p for p in touched if p.startswith(INC) and '_nodes' in p}
            self.assertEqual(nodes, {INC + 'mini_nodes_actions_make.h', INC + 'mini_nodes_lists.h'})
            with open(os.path.join(root, INC, 'mini_nodes_actions_make.h')) as f:
                self.assertIn('extern zor_node_rec n_mini_thing_mend_l;', f.read())
            classes = {p for p in touched if p.startswith(CORE)}
            self.assertEqual(classes, {CORE + 'mini_classes_actions_make.h'})
            # An action of a new family: its header, and the family header
            # that includes them all.
            touched, now = regenerate(grown + 'action thing_sweep #63 family=sweep\n')
            nodes = {p for p in touched if p.startswith(INC) and '_nodes' in p}
            self.assertEqual(nodes, {INC + 'mini_nodes_actions_sweep.h', INC + 'mini_nodes_actions.h',
                                     INC + 'mini_nodes_lists.h'})
            classes = {p for p in touched if p.startswith(CORE)}
            self.assertEqual(classes, {CORE + 'mini_classes_actions_sweep.h', CORE + 'mini_classes_actions.h'})
            # The last action of a family moved to another: its header goes.
            touched, now = regenerate(grown.replace('action thing_lone #34', 'action thing_lone #34 family=tools'))
            self.assertNotIn(INC + 'mini_nodes_actions_other.h', now)
            self.assertNotIn(INC + 'mini_nodes_actions_sweep.h', now)
            self.assertNotIn(CORE + 'mini_classes_actions_other.h', now)
            self.assertIn(INC + 'mini_nodes_actions_tools.h', touched)
            self.assertIn(CORE + 'mini_classes_actions_tools.h', touched)
            r = subprocess.run([sys.executable, TOOL, path, '--check', '--root', root], capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            # A header left from an earlier run fails the check.
            with open(os.path.join(root, INC, 'mini_nodes_actions_gone.h'), 'w') as f:
                f.write(GENERATED_BANNER)
            r = subprocess.run([sys.executable, TOOL, path, '--check', '--root', root], capture_output=True, text=True)
            self.assertEqual(r.returncode, 1)
            self.assertIn('no longer generated: %smini_nodes_actions_gone.h' % INC, r.stderr)


# Actions of several command families: by their group (the first that names
# them), by "family=" (which wins over a group), and one that no group names.
FAMILIES = HEAD + """
object thing #5 class=hand header=mini/o_thing.h
value length #3 class=placeholder
action thing_make #12
  result res #13 object=thing
  par l #14 value=length
  par pick #15 alt
    par a #16 value=length
action thing_keep #30
action thing_drop #31 family=tools
action thing_both #32 family=tools
action thing_lone #34
actiongroup ag_make #40
  ref thing_make #41
  ref thing_keep #42
  ref thing_both #43
actiongroup more #44
  ref thing_keep #45
  ref thing_drop #46
"""
GENERATED_BANNER = '// Generated by oos/zorrun/src/dbm/tools/schema/zor_schema.py from mini.schema.\n'


class CommandFamilies(unittest.TestCase):
    def test_each_action_and_its_parameters_are_declared_in_the_header_of_its_family_only(self):
        r, files = run(FAMILIES)
        self.assertEqual(r.returncode, 0, r.stderr)
        where = {
            'make': ['n_mini_thing_make;', 'n_mini_thing_make_res;', 'n_mini_thing_make_l;', 'n_mini_thing_make_a;',
                     's_mini_thing_make;', 's_mini_thing_make_pick;', 'n_mini_thing_keep;',
                     'n_mini_ag_make_thing_make;', 'n_mini_ag_make_thing_both;'],
            'tools': ['n_mini_thing_drop;', 'n_mini_thing_both;'],
            'other': ['n_mini_thing_lone;'],
            # a group's references are in the family it names, even of
            # actions of other families
            'more': ['n_mini_more_thing_keep;', 'n_mini_more_thing_drop;'],
        }
        check_only_in(self, files, INC + 'mini_nodes_actions', where, where)
        for family in where:
            self.assertIn('of the command family "%s".' % family, files[INC + 'mini_nodes_actions_%s.h' % family])
        classes = {
            'make': ['class Mini_thing_make : public Zor_action {', 'class Mini_thing_make_a : public Zor_par {',
                     'class Mini_thing_keep : public Zor_action {'],
            'tools': ['class Mini_thing_drop : public Zor_action {'],
            'other': ['class Mini_thing_lone : public Zor_action {'],
        }
        check_only_in(self, files, CORE + 'mini_classes_actions', classes, classes)
        for family in classes:
            self.assertIn('#include "mini_core/mini_classes_base.h"', files[CORE + 'mini_classes_actions_%s.h' % family])
        self.assertNotIn(' : public ', files[CORE + 'mini_classes_actions.h'])
        self.assertIn('#include "mini_core/mini_classes_actions_tools.h"', files[CORE + 'mini_classes_actions.h'])
        umbrella = files[INC + 'mini_nodes_actions.h']
        self.assertNotIn('extern', umbrella)
        self.assertEqual([l for l in umbrella.split('\n') if l.startswith('#include')],
                         ['#include "mini_schema/mini_nodes_actions_%s.h"' % f for f in ('make', 'more', 'other', 'tools')])
        menus = files[INC + 'mini_nodes_menus.h']
        self.assertIn('extern zor_node_rec n_mini_ag_make;', menus)
        self.assertNotIn('n_mini_ag_make_thing', menus)
        # A family of references only has no classes.
        self.assertNotIn(CORE + 'mini_classes_actions_more.h', files)
        # A family is where a declaration stands, nothing else: the records
        # and links are those of a source without it.
        plain = run(FAMILIES.replace(' family=tools', ''))[1]
        for f in ('lib/schema/generated/mini_nodes.cpp', 'lib/schema/generated/mini_link.cpp',
                  'lib/core/generated/mini_classes.cpp', 'lib/core/generated/mini_inst.cpp'):
            self.assertEqual(files[f], plain[f], f)

    def test_members_added_to_another_modules_action_go_to_that_actions_family(self):
        upper = UPPER.replace('action box_make #5', 'action box_make #5 family=boxes')
        r, files = run_modules((('mini.schema', MINI_WITH_POPUP), ('upper.schema', upper), ('top.schema', TOP)),
                               'top.schema')
        self.assertEqual(r.returncode, 0, r.stderr)
        inc = 'lib/top_schema/include/top_schema/'
        # ball_make is named by the group of "mini" that the module extends.
        self.assertIn('extern zor_node_rec n_top_ball_make;', files[inc + 'top_nodes_actions_ag.h'])
        boxes = files[inc + 'top_nodes_actions_boxes.h']
        self.assertIn('extern zor_node_rec n_top_box_make_pick_ba;', boxes)
        self.assertNotIn('n_top_ball_make', boxes)
        self.assertIn('class Top_box_make_pick_ba : public Zor_object_par {',
                      files['lib/top_core/include/top_core/top_classes_actions_boxes.h'])


class NarrowIncludes(unittest.TestCase):
    SOURCES = {
        # uses an action and an enumeration field
        'src/a.cpp': '#include "mini_schema/mini_nodes.h"\n#include <cstdio>\n\n'
                     'void a() { (void)&n_mini_thing_make; (void)&n_mini_mode_fast; }\n',
        # uses no node at all
        'src/b.cpp': '#include "mini_schema/mini_nodes.h"\n\nint b() { return 1; }\n',
        # builds names by pasting: keeps the whole header
        'src/c.cpp': '#include "mini_schema/mini_nodes.h"\n'
                     '#define NODE(x) (&n_mini_##x)\nvoid* c() { return NODE(thing); }\n',
        # a header that brings the names to its includers
        'src/h.h': '#pragma once\n#include "mini_schema/mini_nodes.h"\n'
                   'inline void* h() { return &n_mini_thing; }\n',
        # uses an action it had only through h.h
        'src/d.cpp': '#include "h.h"\n#include <vector>\n\nvoid* d() { return &n_mini_thing_make_l; }\n',
        # had its objects through h.h, which still gives them
        'src/e.cpp': '#include "h.h"\n\nvoid* e() { return &n_mini_thing_val; }\n',
        # already narrowed by hand, missing a family it uses
        'src/f.cpp': '#include "mini_schema/mini_nodes_objects.h"\n'
                     '#include "mini_schema/mini_nodes_values.h"\n\n'
                     'void* f() { return &n_mini_thing_event; }\n',
        # The classes header the same way: an action and a field class
        'src/ca.cpp': '#include "mini_core/mini_classes.h"\n\n'
                      'void Mini_thing_make::EXECUTE(zor_boolean&) { Mini_mode_fast f; }\n',
        # no class of the module: the base header
        'src/cb.cpp': '#include "mini_core/mini_classes.h"\n\nint cb() { return 2; }\n',
        # a hand-written object class needs the base only ...
        'src/o.h': '#pragma once\n#include "mini_core/mini_classes.h"\n\n'
                   'class Mini_thing : public Mini_object {};\n',
        # ... so a file that had an action's parameter class through it gets it
        'src/cd.cpp': '#include "o.h"\n\nMini_thing_make_l* cd() { return nullptr; }\n',
        # pastes class names: keeps the whole header
        'src/ce.cpp': '#include "mini_core/mini_classes.h"\n#define PAR(x) Mini_##x\nPAR(thing_make_l)* ce();\n',
        # both headers in one file, each narrowed in its place
        'src/cf.cpp': '#include "mini_schema/mini_nodes.h"\n#include "mini_core/mini_classes.h"\n'
                      'void* cf(Mini_thing_val* v) { return v ? &n_mini_thing_make : nullptr; }\n',
    }
    EXPECTED = {
        'src/a.cpp': '#include "mini_schema/mini_nodes_enums.h"\n#include "mini_schema/mini_nodes_actions_ag.h"\n'
                     '#include <cstdio>\n\n'
                     'void a() { (void)&n_mini_thing_make; (void)&n_mini_mode_fast; }\n',
        'src/b.cpp': '#include "mini_schema/mini_nodes_tree.h"\n\nint b() { return 1; }\n',
        'src/c.cpp': SOURCES['src/c.cpp'],
        'src/h.h': '#pragma once\n#include "mini_schema/mini_nodes_objects.h"\n'
                   'inline void* h() { return &n_mini_thing; }\n',
        'src/d.cpp': '#include "h.h"\n#include "mini_schema/mini_nodes_actions_ag.h"\n#include <vector>\n'
                     '\nvoid* d() { return &n_mini_thing_make_l; }\n',
        'src/e.cpp': SOURCES['src/e.cpp'],
        'src/f.cpp': '#include "mini_schema/mini_nodes_events.h"\n\n'
                     'void* f() { return &n_mini_thing_event; }\n',
        'src/ca.cpp': '#include "mini_core/mini_classes_enums.h"\n#include "mini_core/mini_classes_actions_ag.h"\n\n'
                      'void Mini_thing_make::EXECUTE(zor_boolean&) { Mini_mode_fast f; }\n',
        'src/cb.cpp': '#include "mini_core/mini_classes_base.h"\n\nint cb() { return 2; }\n',
        'src/o.h': '#pragma once\n#include "mini_core/mini_classes_base.h"\n\n'
                   'class Mini_thing : public Mini_object {};\n',
        'src/cd.cpp': '#include "o.h"\n#include "mini_core/mini_classes_actions_ag.h"\n\n'
                      'Mini_thing_make_l* cd() { return nullptr; }\n',
        'src/ce.cpp': SOURCES['src/ce.cpp'],
        'src/cf.cpp': '#include "mini_schema/mini_nodes_actions_ag.h"\n#include "mini_core/mini_classes_objvals.h"\n'
                      'void* cf(Mini_thing_val* v) { return v ? &n_mini_thing_make : nullptr; }\n',
    }

    def test_each_source_includes_the_families_of_the_names_it_uses_and_a_second_run_changes_nothing(self):
        with tempfile.TemporaryDirectory() as root:
            path = make_root(root, VALID)
            r = generate_into(root, path)
            self.assertEqual(r.returncode, 0, r.stderr)
            for rel, text in self.SOURCES.items():
                os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
                with open(os.path.join(root, rel), 'w') as f:
                    f.write(text)
            generated = os.path.join(root, 'lib/core/include/mini_core/mini_classes.h')
            with open(generated) as f:
                before = f.read()
            subprocess.run(['git', 'init', '-q', root], check=True)
            subprocess.run(['git', '-C', root, 'add', '.'], check=True)
            r = subprocess.run([sys.executable, NARROW, '--check', '--root', root], capture_output=True, text=True)
            self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
            self.assertIn('would change: src/a.cpp', r.stderr)
            r = subprocess.run([sys.executable, NARROW, '--root', root], capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn('10 files changed', r.stdout)
            for rel, text in self.EXPECTED.items():
                with self.subTest(rel), open(os.path.join(root, rel)) as f:
                    self.assertEqual(f.read(), text)
            with open(generated) as f:
                self.assertEqual(f.read(), before, 'generated files are the generator\'s')
            for args in (['--root', root], ['--check', '--root', root]):
                r = subprocess.run([sys.executable, NARROW] + args, capture_output=True, text=True)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertIn('0 files', r.stdout)


    def test_includes_of_the_action_headers_are_narrowed_to_the_command_families_used(self):
        sources = {
            # the actions' header: two families of it
            'src/m.cpp': '#include "mini_schema/mini_nodes_actions.h"\n\n'
                         'void* m(bool x) { return x ? &n_mini_thing_drop : &n_mini_thing_make_a; }\n',
            # the whole header, one action that no group names
            'src/n.cpp': '#include "mini_schema/mini_nodes.h"\n\nvoid* n() { return &n_mini_thing_lone; }\n',
            # a family header that is gone and one it no longer needs
            'src/o.cpp': '#include "mini_schema/mini_nodes_actions_gone.h"\n'
                         '#include "mini_schema/mini_nodes_actions_tools.h"\n\nvoid* o() { return &n_mini_thing_keep; }\n',
            # a header that brings one family ...
            'src/p.h': '#pragma once\n#include "mini_schema/mini_nodes_actions_make.h"\n'
                       'inline void* p() { return &n_mini_thing_make; }\n',
            # ... to a file that also uses another
            'src/q.cpp': '#include "p.h"\n\nvoid* q() { return p() ? &n_mini_thing_both : &n_mini_thing_make_l; }\n',
            # pastes names: the whole header
            'src/r.cpp': '#include "mini_schema/mini_nodes_actions_make.h"\n#define A(x) (&n_mini_##x)\n'
                         'void* r() { return A(thing_keep); }\n',
        }
        expected = {
            'src/m.cpp': '#include "mini_schema/mini_nodes_actions_make.h"\n'
                         '#include "mini_schema/mini_nodes_actions_tools.h"\n\n'
                         'void* m(bool x) { return x ? &n_mini_thing_drop : &n_mini_thing_make_a; }\n',
            'src/n.cpp': '#include "mini_schema/mini_nodes_actions_other.h"\n\nvoid* n() { return &n_mini_thing_lone; }\n',
            'src/o.cpp': '#include "mini_schema/mini_nodes_actions_make.h"\n\nvoid* o() { return &n_mini_thing_keep; }\n',
            'src/p.h': sources['src/p.h'],
            'src/q.cpp': '#include "p.h"\n#include "mini_schema/mini_nodes_actions_make.h"\n'
                         '#include "mini_schema/mini_nodes_actions_tools.h"\n\n'
                         'void* q() { return p() ? &n_mini_thing_both : &n_mini_thing_make_l; }\n',
            'src/r.cpp': '#include "mini_schema/mini_nodes.h"\n#define A(x) (&n_mini_##x)\n'
                         'void* r() { return A(thing_keep); }\n',
        }
        with tempfile.TemporaryDirectory() as root:
            path = make_root(root, FAMILIES)
            r = generate_into(root, path)
            self.assertEqual(r.returncode, 0, r.stderr)
            for rel, text in sources.items():
                os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
                with open(os.path.join(root, rel), 'w') as f:
                    f.write(text)
            # Nothing is added to the index: files just written count.
            subprocess.run(['git', 'init', '-q', root], check=True)
            r = subprocess.run([sys.executable, NARROW, '--root', root], capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            for rel, text in expected.items():
                with self.subTest(rel), open(os.path.join(root, rel)) as f:
                    self.assertEqual(f.read(), text)
            r = subprocess.run([sys.executable, NARROW, '--check', '--root', root], capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn('0 files would change', r.stdout)


class Valid(unittest.TestCase):
    def test_a_small_module_gets_its_records_classes_and_links(self):
        r, files = run(VALID)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn('15 nodes, 22 list headers, 22 down links, 15 sibling links, 4 singletons', r.stdout)
        nodes = files['lib/schema/generated/mini_nodes.cpp']
        self.assertIn('zor_node_rec n_mini_mode_fast{"fast", -4, -1, 0, nullptr, nullptr, '
                      'appl_enum_fields_of_enum, 0, 114698, &s_mini_mode_fast};', nodes)
        self.assertIn('zor_node_rec n_mini_thing{"thing", 0, -1, att_object_selectable,', nodes)
        self.assertIn('&n_mini_thing, appl_ref_result_of_action', nodes)
        self.assertIn('class Mini_thing_make_how : public Zor_par {', files[CORE + 'mini_classes_actions_ag.h'])
        self.assertIn('class Mini_mode_slow : public Mini_enum_field {};', files[CORE + 'mini_classes_enums.h'])
        numbers = files['lib/schema/include/mini_schema/mini_numbers.h']
        self.assertIn('    fast = 114698,', numbers)
        for name, text in files.items():
            self.assertTrue(text.startswith('// Generated by'), name)

    def test_the_output_does_not_depend_on_the_run(self):
        self.assertEqual(run(VALID)[1], run(VALID)[1])


# A module whose parameters' controls go into one table: a show control
# where the schema says so (properties too), cursor and draft controls from
# the attribute bits.
CONTROLLED = HEAD.replace('  version', '  par_controls\n  version') + """
object thing #5 class=hand header=mini/o_thing.h
  property z #6 value=length attr=draft control=show
  property plain #7 value=length
value length #3 class=placeholder
action thing_make #12
  result res #13 object=thing
  par a #14 value=length attr=draft|cursor control=show
  par b #15 value=length attr=cursor
  par c #16 value=length
"""


class Controls(unittest.TestCase):
    def test_the_table_names_each_controlled_parameter_with_its_members(self):
        r, files = run(CONTROLLED)
        self.assertEqual(r.returncode, 0, r.stderr)
        table = files['lib/schema/generated/mini_controls.cpp']
        self.assertIn('const mini_par_control mini_par_controls[3] = {\n'
                      '    {&n_mini_thing_z, mini_control_show | mini_control_draft | mini_control_property},\n'
                      '    {&n_mini_thing_make_a, mini_control_show | mini_control_cursor | mini_control_draft},\n'
                      '    {&n_mini_thing_make_b, mini_control_cursor},\n};', table)
        self.assertIn('extern const mini_par_control mini_par_controls[3];',
                      files['lib/schema/include/mini_schema/mini_controls.h'])
        # The table takes the place of the lists of show and cursor controls.
        self.assertNotIn('_control_nodes', files['lib/schema/generated/mini_nodes.cpp'])

    def test_without_the_setting_a_property_takes_no_control(self):
        source = CONTROLLED.replace('  par_controls\n', '')
        r, files = run(source)
        self.assertEqual(r.returncode, 2)
        self.assertIn('control=show or control=cursor, on parameters only', r.stderr)
        self.assertEqual(files, {})


class Mistakes(unittest.TestCase):
    CASES = [
        ('an index given twice', VALID.replace('#11', '#10'), 'index 10 also given on line'),
        ('a node without index', VALID.replace('field slow #11', 'field slow'),
         'node without index (#n); the lowest free index is 1'),
        ('an index outside the table', VALID.replace('#11', '#16384'), 'index 16384 outside'),
        ('a reference to a missing node', VALID.replace('value=length\n  par how', 'value=width\n  par how'),
         'no value "width"'),
        ('a member in a list it does not belong to', VALID.replace('  rep rep #9', '  objval v #9 value=length'),
         '"objval" is not a list member of enum'),
        ('an unknown top-level keyword', VALID + 'gadget g #30\n', 'unknown top-level keyword "gadget"'),
        ('a parameter of no kind', VALID.replace('par how #15 enum=mode', 'par how #15'),
         'a parameter needs exactly one of'),
        ('an attribute that is no name', VALID.replace('attr=selectable', 'attr=Selectable!'),
         'bad attribute "Selectable!"'),
        ('an operation the class cannot have', VALID.replace('field fast #10', 'field fast #10 own=EXECUTE'),
         '"EXECUTE" is no operation a field class can have'),
        ('a node defined twice', VALID + 'value length #31 class=placeholder\n', 'value "length" defined twice'),
        ('a popup entry of no kind', VALID + 'popup p #32\n  entry e #33\n', 'needs event=, action= or user'),
        ('a family that is no lower-case name', FAMILIES.replace('family=tools', 'family=Tools', 1),
         'family= takes a lower-case name'),
        ('a family on a node that is no action', FAMILIES.replace('value length #3', 'value length #3 family=x'),
         'family= is given on actions only'),
        ('a group whose name is no family', FAMILIES.replace('actiongroup more', 'actiongroup More'),
         '"More" is no lower-case name'),
    ]

    def test_each_mistake_is_named_with_its_line(self):
        check_mistakes(self, self.CASES, run)


# The same module with its classes' operations taken from the attribute
# bits: "own=" names those written by hand, the rest forward to the
# framework's, and a probe reports what each class declares.
SLOTS = HEAD.replace('  application_class', '  slots_from_attributes\n  objval_update mini_update mini/o_update.h\n'
                     '  application_class') + """
object thing #5 class=placeholder attr=selectable|state_change|pick_complex
  property size #6 value=length attr=skip|pre_action
  objval val #7 value=length
  vis normal #19 attr=direct
object gadget #25 class=hand header=mini/o_gadget.h
  objval val #26 value=length attr=state_change own=STATE_CHANGE
value length #3 class=placeholder
action thing_make #12 attr=pre_action own=EXECUTE
  result res #13 object=thing
  par l #14 value=length attr=skip|init
  par pick #20 object=thing attr=init
  par pick_one #21 alt attr=pre_action|skip
    par a #22 object=thing
  par many #23 star
    par b #24 object=thing
"""


class SlotsFromAttributes(unittest.TestCase):
    def test_every_class_declares_what_its_bits_announce(self):
        r, files = run(SLOTS)
        self.assertEqual(r.returncode, 0, r.stderr)
        h = all_classes(files)
        cases = [
            ('Mini_thing_make', ['void EXECUTE(zor_boolean& ok) override;',
                                 'void PRE_ACTION(const Dbm_reason* reason) override;'], ['SUPPRESS_PROP']),
            ('Mini_thing_size', ['zor_boolean SKIP(Zor_object* object) override;',
                                 'void PRE_ACTION(Zor_object* object, const Dbm_reason* reason) override;'],
             ['SKIP(Zor_action*', 'PRE_ACTION(Zor_action*']),
            ('Mini_thing_make_l', ['void INIT_VAL_PAR(Zor_action* action) override;', 'SKIP(Zor_action* action)'],
             ['INIT_OBJ_PAR']),
            ('Mini_thing_make_pick', ['void INIT_OBJ_PAR(Zor_action* action) override;'], ['INIT_VAL_PAR']),
            # an alternative's pre-action belongs to its node spec
            ('Mini_thing_make_pick_one', ['SKIP(Zor_action* action)'], ['PRE_ACTION']),
            ('Mini_thing_make_many', ['void STATE_CHANGE(Zor_action* action, Zor_par* element, int code)'], []),
            ('Mini_gadget_val', ['STATE_CHANGE(int signal, Zor_value* old_value, Zor_object* object)'], []),
            ('Mini_thing_normal', ['DRAW_DIRECT(', 'IS_IN_RECTANGLE(', 'PICK_COMPLEX('], ['STORE_INDIRECT']),
            ('Mini_thing', ['void STATE_CHANGE(int signal) override;', 'IS_PROPERTY_SET(', 'GET_OBJVAL('],
             ['handle_node_event']),
        ]
        for cls, has, lacks in cases:
            with self.subTest(cls):
                start = h.index('class %s : ' % cls)
                body = h[start:h.index('};', start)]
                for text in has:
                    self.assertIn(text, body)
                for text in lacks:
                    self.assertNotIn(text, body)
        self.assertIn('class Mini_thing_make_pick_one : public Mini_alt {', h)
        self.assertIn('class Mini_thing_make_many : public Mini_star {', h)
        slots = files['lib/core/generated/mini_slots.cpp']
        # written by hand: not generated; the others forward to the base
        self.assertNotIn('Mini_thing_make::EXECUTE', slots)
        self.assertNotIn('Mini_gadget_val::STATE_CHANGE', slots)
        self.assertIn('void Mini_thing_make::PRE_ACTION(const Dbm_reason* reason)\n{\n'
                      '    return Zor_action::PRE_ACTION(reason);\n}', slots)
        self.assertIn('return Mini_star::STATE_CHANGE(action, element, code);', slots)
        self.assertIn('return Mini_object::IS_PROPERTY_SET(node);', slots)
        # the generated object class has its keyed pair
        self.assertIn('    Mini_length* access_val(Zor_key& key);\n    void update_val(Zor_key& key, zor_boolean record_edit);', h)
        cpp = files['lib/core/generated/mini_classes.cpp']
        self.assertIn('#include "mini/o_update.h"', cpp)
        self.assertIn('void Mini_thing::update_val(Zor_key& key, zor_boolean record_edit)\n{\n'
                      '    (void)mini_update(this, key, &n_mini_thing_val, record_edit);\n}', cpp)
        probe = files['lib/core/generated/mini_slot_probe.cpp']
        self.assertIn('MINI_OWNS(Mini_thing_make_many, Zor_star, STATE_CHANGE, 21, void, Zor_action*, Zor_par*, int)',
                      probe)

    def test_the_execution_probe_tells_the_generated_forwarders_apart(self):
        # Written by hand, the compiler tells; generated, it runs the
        # framework's execution.
        r, files = run(SLOTS + 'action thing_drop #27\n  result res #28 object=thing\n')
        self.assertEqual(r.returncode, 0, r.stderr)
        probe = files['lib/core/generated/mini_execute_probe.cpp']
        self.assertIn('{&n_mini_thing_make, keeps_framework_execute<Mini_thing_make>()},', probe)
        self.assertIn('{&n_mini_thing_drop, true},  // the generated forwarder', probe)
        self.assertIn('bool framework_execute;', files['lib/core/include/mini_core/mini_execute_probe.h'])
        # Without slots from the bits every class is asked.
        r, files = run(VALID)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn('{&n_mini_thing_make, keeps_framework_execute<Mini_thing_make>()},',
                      files['lib/core/generated/mini_execute_probe.cpp'])

    MISTAKES = [
        ('an operation no bit announces', SLOTS.replace('action thing_make #12 attr=pre_action own=EXECUTE',
                                                        'action thing_make #12 own=EXECUTE,POST_ACTION'),
         '"POST_ACTION" is not announced by the node\'s attributes'),
        ('an operation of another kind', SLOTS.replace('par b #24 object=thing', 'par b #24 object=thing own=CONVERT'),
         '"CONVERT" is no operation a par class can have'),
        ('a parameter form on a property', SLOTS.replace('attr=skip|pre_action', 'attr=skip|pre_action own=SKIP'),
         '"SKIP" is not announced by the node\'s attributes'),
        ('a keyed object value with a snapshot', SLOTS.replace('objval val #7 value=length', 'objval val #7 value=length attr=state_change'),
         'a generated object class keeps no snapshot of its value'),
    ]

    def test_each_mistake_is_named_with_its_line(self):
        check_mistakes(self, self.MISTAKES, run)


# A module built on "mini": it names mini's nodes ("mini.NAME"), changes
# some of them when it links, and serves a subtype by its base's class.
UPPER = """module upper
  application 9
  prefix Upper
  version "V1.00"
  nested_names
  uses mini mini.schema mini_schema/mini_nodes.h
  schema_library upper_schema lib/upper_schema
  core_library upper_core lib/upper_core
  value_base Upper_value upper/v_upper_value.h
  application_class Upper_application upper/app.h
object box #1 class=hand header=upper/o_box.h
  objval val #2 value=mini.length
object crate #3 class_of=box
  base box #4 label=from
action box_make #5
  result res #6 object=crate
  par pick #7 alt
    par b #8 object=box control=show
    par t #9 object=mini.thing
  par how #10 enum=mini.mode
patch enum mini.mode
  field medium #11 after=fast
patch actiongroup mini.ag attr=0x4 replace
  ref box_make #12
  ref mini.thing_make #13
"""


def run_modules(sources, main):
    """Writes the sources (name, text) beside each other and generates the
    one named `main`."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, 'oos'))
        open(os.path.join(root, 'CMakeLists.txt'), 'w').close()
        for name, text in sources:
            with open(os.path.join(root, name), 'w') as f:
                f.write(text)
        out = os.path.join(root, 'out')
        r = subprocess.run([sys.executable, TOOL, os.path.join(root, main), '--out', out, '--root', root],
                           capture_output=True, text=True)
        files = {}
        for d, _, names in os.walk(out):
            for n in names:
                with open(os.path.join(d, n)) as f:
                    files[os.path.relpath(os.path.join(d, n), out)] = f.read()
        return r, files


def run_both(upper):
    return run_modules((('mini.schema', VALID), ('upper.schema', upper)), 'upper.schema')


class UsedModule(unittest.TestCase):
    def test_a_module_names_changes_and_extends_the_nodes_of_the_one_it_uses(self):
        r, files = run_both(UPPER)
        self.assertEqual(r.returncode, 0, r.stderr)
        nodes = files['lib/upper_schema/generated/upper_nodes.cpp']
        self.assertIn('#include "mini_schema/mini_nodes.h"', nodes)
        self.assertIn('&n_mini_length, appl_objvals_of_object', nodes)
        # The base element carries its label; members of a compound are
        # named after it.
        self.assertIn('zor_node_rec n_upper_crate_box{"from",', nodes)
        self.assertIn('zor_node_rec n_upper_box_make_pick_t{"t",', nodes)
        self.assertIn('upper_show_control_nodes[1] = {\n    &n_upper_box_make_pick_b,\n};', nodes)
        link = files['lib/upper_schema/generated/upper_link.cpp']
        self.assertIn('zor_node_rec* after = member_or_last(list, "fast");\n'
                      '        dbm_node_link_after(&n_upper_mode_medium, after, index);', link)
        self.assertIn('    n_mini_ag.codeset = 0x4;\n    if (zor_node_rec* list = list_of(&n_mini_ag, '
                      'appl_ref_actions_of_actiongroup)) {\n        list->right = nullptr;', link)
        self.assertIn('dbm_node_link_after(&n_upper_ag_thing_make, after, index);', link)
        self.assertLess(link.index('dbm_node_link_after(&n_upper_ag_box_make'),
                        link.index('dbm_node_link_after(&n_upper_ag_thing_make'))
        inst = files['lib/upper_core/generated/upper_inst.cpp']
        # The subtype is made by its base's class, carrying its own node.
        self.assertIn('Zor_object* make_inst_upper_crate(', inst)
        self.assertIn('return new Upper_box(basket, creator, unique_nr, id, node);', inst)
        core = 'lib/upper_core/include/upper_core/'
        self.assertIn('class Upper_box_make_pick_b : public Zor_object_par {', files[core + 'upper_classes_actions_ag.h'])
        self.assertIn('class Upper_mode_medium : public Upper_enum_field {};', files[core + 'upper_classes_enums.h'])
        self.assertNotIn('Upper_crate', files['lib/upper_core/include/upper_core/upper_glue.h'])

    CASES = [
        ('a node of a module not used', UPPER.replace('value=mini.length', 'value=maxi.length'),
         'no module "maxi" is used'),
        ('a missing node of the used module', UPPER.replace('enum mini.mode\n', 'enum mini.speed\n'),
         'no enum "mini.speed"'),
        ('a member that is no member of the patched kind', UPPER.replace('  field medium #11', '  kex medium #11 type=real'),
         '"kex" is not a list member of enum'),
        ('a place in a list that is replaced', UPPER.replace('  ref box_make #12', '  ref box_make #12 after=x'),
         'after= or first in a list that is replaced'),
        ('a subtype of a subtype', UPPER + 'object sack #20 class_of=crate\n',
         'class_of names an object type with a class of its own'),
        ('a control of no kind', UPPER.replace('control=show', 'control=hover'), 'control=show or control=cursor'),
    ]

    def test_each_mistake_is_named_with_its_line(self):
        check_mistakes(self, self.CASES, run_both)


# A module built on both: it re-declares a list of "mini" in headers of its
# own, gives a popup of "mini" its node spec and entries at two places,
# puts parameters into an alternative of "upper" (a node below the top
# level, named by its path) and waits for the class of its object.
MINI_WITH_POPUP = VALID + """popup pm #19
  entry first #20 user
  entry last #21 user
"""
TOP = """module top
  application 11
  prefix Top
  version "V1.00"
  nested_names
  checked_casts
  uses mini mini.schema mini_schema/mini_nodes.h
  uses upper upper.schema upper_schema/upper_nodes.h
  schema_library top_schema lib/top_schema
  core_library top_core lib/top_core
  value_base Zor_value dbm/zor_value.h
  application_class Top_application top/app.h
object ball #1 class=placeholder
  objval geo #2 value=ball_rec
value ball_rec #3 class=placeholder
action ball_make #4
  result res #5 object=ball
patch actiongroup mini.ag attr=0 redeclare
  ref ball_make #6
  ref mini.thing_make #7
patch popup mini.pm attr=0 spec
  entry head #8 user first
  entry middle #9 user after=first
  entry tail #10 user
patch alt upper.box_make/pick
  par ba #11 object=ball first
  par bb #12 object=ball after=b
"""


def run_three(top):
    return run_modules((('mini.schema', MINI_WITH_POPUP), ('upper.schema', UPPER), ('top.schema', top)), 'top.schema')


class ForeignLists(unittest.TestCase):
    def test_a_module_redeclares_extends_and_takes_over_the_nodes_of_two_it_uses(self):
        r, files = run_three(TOP)
        self.assertEqual(r.returncode, 0, r.stderr)
        link = files['lib/top_schema/generated/top_link.cpp']
        nodes = files['lib/top_schema/generated/top_nodes.cpp']
        # The re-declared list hangs from a header of this module; the
        # owner's members are named again, nothing is merged.
        self.assertIn('    n_mini_ag.codeset = 0;\n    n_mini_ag.down = nullptr;\n'
                      '    dbm_node_set_down(&top_lists[', link)
        self.assertIn('dbm_node_link_after(&n_top_ag_thing_make, &n_top_ag_ball_make, index);', link)
        self.assertNotIn('list_of(&n_mini_ag', link)
        self.assertIn('int16_t(-appl_ref_actions_of_actiongroup)},\n};', nodes)
        # The popup takes this module's spec; its entries go after the
        # header, after a named entry and after the one before.
        self.assertIn('n_mini_pm.special = &s_top_pm;', link)
        self.assertIn('        zor_node_rec* after = list;\n        dbm_node_link_after(&n_top_pm_head, after, index);', link)
        self.assertIn('        after = member_or_last(list, "first");\n'
                      '        dbm_node_link_after(&n_top_pm_middle, after, index);\n        after = &n_top_pm_middle;\n'
                      '        dbm_node_link_after(&n_top_pm_tail, after, index);', link)
        self.assertIn('Zor_popup_menu_node_spec s_top_pm{nullptr};', nodes)
        # A node below the top level of another module, by its path; its
        # members are named after that path.
        self.assertIn('list_of(&n_upper_box_make_pick, appl_alt_pars_of_par)', link)
        self.assertIn('after = member_or_last(list, "b");\n        dbm_node_link_after(&n_top_box_make_pick_bb,', link)
        core = 'lib/top_core/include/top_core/'
        self.assertIn('class Top_box_make_pick_ba : public Zor_object_par {', files[core + 'top_classes_actions_ag.h'])
        self.assertIn('class Top_ball : public Top_object {', files[core + 'top_classes_objects.h'])
        inst = files['lib/top_core/generated/top_inst.cpp']
        self.assertIn('s_top_pm.owner_node = &n_mini_pm;', inst)
        self.assertIn('static zor_node_rec* required[] = {&n_mini, &n_upper};', inst)
        self.assertIn('required, 2, message_sets);', inst)
        glue = files['lib/top_core/generated/top_glue.cpp']
        self.assertIn('Top_ball* top_cast_ball(Zor_object* object) { return checked_cast<Top_ball>(object, "Top_ball"); }',
                      glue)
        self.assertNotIn('cast_to_ref_', glue)
        # The module it uses itself uses "mini": both are read.
        self.assertEqual(len([f for f in files if f.endswith('.cpp') or f.endswith('.h')]), 33)

    CASES = [
        ('two ways of replacing a list', TOP.replace('attr=0 redeclare', 'attr=0 redeclare replace'),
         'replace or redeclare, not both'),
        ('a spec for what is no popup', TOP.replace('patch actiongroup mini.ag attr=0 redeclare',
                                                     'patch actiongroup mini.ag attr=0 spec'),
         'only a popup menu takes'),
        ('a path that leads nowhere', TOP.replace('upper.box_make/pick', 'upper.box_make/nothing'),
         'no alt "upper.box_make/nothing"'),
        ('a path to a parameter of another kind', TOP.replace('patch alt upper.box_make/pick', 'patch seq upper.box_make/pick'),
         'no seq "upper.box_make/pick"'),
        ('a place in a re-declared list', TOP.replace('  ref mini.thing_make #7', '  ref mini.thing_make #7 after=x'),
         'after= or first in a list that is replaced'),
        ('two places for one member', TOP.replace('user after=first', 'user after=first first'),
         'after= or first, not both'),
    ]

    def test_each_mistake_is_named_with_its_line(self):
        check_mistakes(self, self.CASES, run_three)


if __name__ == '__main__':
    unittest.main()
