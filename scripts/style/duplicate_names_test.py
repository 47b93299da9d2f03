#!/usr/bin/env python3
"""Cases of the duplicate-name check: pairs of files and what it must say."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import duplicate_names  # noqa: E402

NS = "namespace moasem {\n%s\n}  // namespace moasem\n"

# (label, {path: text}, the names reported)
CASES = [
    ("one record in two headers",
     {"a/x.h": NS % "struct PastedLine { int a; };", "b/y.h": NS % "struct PastedLine { long b; };"},
     ["moasem::PastedLine"]),
    ("a record, an enum and an alias of one name",
     {"a/x.h": NS % "enum class Mode { a };", "b/y.h": NS % "using Mode = int;"},
     ["moasem::Mode"]),
    ("a record of a source file and one of a header",
     {"a/x.cpp": NS % "struct Row { int a; };", "b/y.h": NS % "struct Row final : Base { };"},
     ["moasem::Row"]),
    ("records in anonymous namespaces",
     {"a/x.cpp": NS % "namespace {\nstruct Row { int a; };\n}", "b/y.cpp": NS % "namespace {\nstruct Row {};\n}"},
     []),
    ("records in other namespaces",
     {"a/x.h": NS % "namespace xlsx {\nstruct Cell {};\n}", "b/y.h": "namespace moasem::html {\nstruct Cell {};\n}"},
     []),
    ("a forward declaration and its definition",
     {"a/x.h": NS % "struct Row;\nclass Sheet;", "b/y.h": NS % "struct Row { int a; };\nclass Sheet {};"},
     []),
    ("nested records and specialisations",
     {"a/x.h": NS % "struct A { struct Item {}; };\ntemplate <> struct Hash<A> {};",
      "b/y.h": NS % "struct B { struct Item {}; };\ntemplate <> struct Hash<A> {};"},
     []),
    ("one function in two headers, other parameter names and defaults",
     {"a/x.h": NS % "Json rowJson(const Row& row, Reading reading = {});",
      "b/y.h": NS % "inline Json rowJson(const Row& r, Reading how = Reading{1, 2}) { return {}; }"},
     ["moasem::rowJson(const Row &, Reading)"]),
    ("overloads are not duplicates",
     {"a/x.h": NS % "Json toJson(const Row& row);\nstd::string text(std::string_view a);",
      "b/y.h": NS % "Json toJson(const Sheet& sheet);\nstd::string text(const std::vector<int>& a);"},
     []),
    ("static functions, members and functions of other namespaces",
     {"a/x.h": NS % "static int width(int a) { return a; }\nstruct S { int height(int a); };\nnamespace d { int depth(); }",
      "b/y.h": NS % "static int width(int b) { return b; }\nint S::height(int a) { return a; }\nnamespace e { int depth(); }"},
     []),
    ("a declaration in a header and its definition in the source",
     {"a/x.h": NS % "int width(const Row& row);", "a/x.cpp": NS % "int width(const Row& r) { return r.a; }"},
     []),
    ("one function defined in two sources",
     {"a/x.cpp": NS % "int width(const Row& r) { return 1; }", "b/y.cpp": NS % "int width(const Row& row) { return 2; }"},
     ["moasem::width(const Row &)"]),
    ("the two builds' sides of one service",
     {"base/native/s.cpp": NS % "void install() {}", "base/wasm/s.cpp": NS % "void install() {}"},
     []),
    ("text in literals, comments and macros is not code",
     {"a/x.h": NS % 'const char* kA = "struct Fake { };";\n// struct Fake {};\n#define MAKE(n) \\\n  struct n {};\n'
               'constexpr long kB = 99\'999;\nconst char kC = \'{\';\nstruct Real {};',
      "b/y.h": NS % "/* struct Fake {}; */\nauto r = R\"(struct Fake {})\";\nstruct Real2 {};"},
     []),
    ("operators of other parameters are overloads",
     {"a/x.h": NS % "bool operator==(const A& a, const A& b);", "b/y.h": NS % "bool operator==(const B& a, const B& b);"},
     []),
]


class DuplicateNames(unittest.TestCase):
    def test_cases(self):
        for label, files, expected in CASES:
            with self.subTest(label), tempfile.TemporaryDirectory() as root:
                for name, text in files.items():
                    path = os.path.join(root, name)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(text)
                here = os.getcwd()
                os.chdir(root)
                try:
                    found = duplicate_names.duplicates(sorted({n.split("/")[0] for n in files}))
                finally:
                    os.chdir(here)
                self.assertEqual([name for _, name, _ in found], expected)


if __name__ == "__main__":
    unittest.main()
