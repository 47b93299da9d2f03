#!/usr/bin/env python3
"""Finds one C++ name given two meanings by two files of the core.

The core's libraries are linked into one program (natively and into the one
WASM module), so two records of the same qualified name with different
members break the program silently: the linker keeps one copy of their inline
member functions and each caller reads the other's layout. Two functions of
the same name and parameter types declared in two headers are the same trap
for inline functions and a riddle for the reader otherwise.

Reported:
  - a record (struct, class, union, enum) or type alias defined at namespace
    scope in two files (headers and sources; anonymous namespaces left out);
  - a function of the same name and the same parameter types declared at
    namespace scope in two headers, or defined there in two source files
    (static functions left out; overloads, names in other namespaces and
    member functions are not duplicates).
Files in a folder named native or wasm belong to one build only, so the two
builds' sides of one platform service are not duplicates.

  python3 scripts/style/duplicate_names.py [FOLDER...]   (default: the core)
Exits 1 and names every duplicate with its files.
"""
import os
import re
import sys

CORE = ["base", "engine", "outputs", "workspace", "session"]

TOKEN = re.compile(
    r"""
    (?P<space>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<directive>^[ \t]*\#(?:[^\n]*\\\n)*[^\n]*)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<number>\.?\d(?:[eEpP][+-]|[\w.'])*)
  | (?P<punct>::|->|&&|\|\||==|!=|<=|>=|\.\.\.|.)
    """,
    re.VERBOSE | re.MULTILINE | re.DOTALL,
)

RECORD_KEYS = {"struct", "class", "union", "enum"}
TYPE_WORDS = {
    "void", "bool", "char", "char8_t", "char16_t", "char32_t", "wchar_t", "short", "int", "long",
    "signed", "unsigned", "float", "double", "auto", "const", "volatile", "struct", "class",
    "enum", "typename",
}
# Words after which a last identifier is a type, not a parameter name.
QUALIFIERS = {"const", "volatile", "struct", "class", "enum", "typename", "unsigned", "signed"}
NOT_FUNCTIONS = {"decltype", "alignas", "sizeof", "noexcept", "static_assert", "requires", "alignof"}


def tokens_of(text):
    """(kind, text) of every token, literals as one placeholder; comments and
    preprocessor lines left out."""
    out = []
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        if kind in ("space", "comment", "directive"):
            continue
        if kind in ("raw", "delim", "string", "char"):
            out.append(('"', '""'))
        elif kind == "number":
            out.append(("0", m.group(0)))
        elif kind == "ident":
            out.append(("id", m.group(0)))
        else:
            out.append(("p", m.group(0)))
    return out


def skip_template_head(stmt):
    """The statement after leading `template <...>` heads."""
    i = 0
    while i < len(stmt) and stmt[i] == ("id", "template"):
        i += 1
        if i < len(stmt) and stmt[i][1] == "<":
            depth = 0
            while i < len(stmt):
                t = stmt[i][1]
                if t == "<":
                    depth += 1
                elif t == ">":
                    depth -= 1
                elif t == ">>":
                    depth -= 2
                i += 1
                if depth <= 0:
                    break
    return stmt[i:]


def record_name(stmt):
    """(name, is_specialisation) of `struct Name ... {`, else None."""
    body = skip_template_head(stmt)
    while body and body[0][1] in ("typedef", "export"):
        body = body[1:]
    if not body or body[0][1] not in RECORD_KEYS:
        return None
    i = 1
    if body[0][1] == "enum" and i < len(body) and body[i][1] in ("class", "struct"):
        i += 1
    # Attributes and alignment before the name.
    while i < len(body) and body[i][1] in ("[", "alignas"):
        depth = 0
        while i < len(body):
            t = body[i][1]
            if t in ("[", "("):
                depth += 1
            elif t in ("]", ")"):
                depth -= 1
            i += 1
            if depth == 0 and t in ("]", ")"):
                break
    if i >= len(body) or body[i][0] != "id":
        return None  # an anonymous record
    name = body[i][1]
    rest = body[i + 1:]
    if rest and rest[0][1] == "<":
        return None  # a specialisation of a template declared elsewhere
    if rest and rest[0][1] == "::":
        return None  # a nested record defined out of its class
    if rest and rest[0][1] not in (":", "final"):
        return None  # e.g. `struct X f() {`
    return name


def split_top(tokens, separator):
    parts, current, depth = [], [], 0
    for kind, t in tokens:
        if t in ("(", "[", "{", "<"):
            depth += 1
        elif t in (")", "]", "}", ">"):
            depth -= 1
        elif t == ">>":
            depth -= 2
        if depth == 0 and t == separator:
            parts.append(current)
            current = []
        else:
            current.append((kind, t))
    parts.append(current)
    return parts


def parameter_types(params):
    """The parameter list without names and default values."""
    out = []
    for param in split_top(params, ","):
        param = split_top(param, "=")[0]
        if len(param) >= 2 and param[-1][0] == "id" and param[-1][1] not in TYPE_WORDS:
            kind, before = param[-2]
            if before in ("*", "&", "&&", ">", ">>", "]", "...") or (kind == "id" and before not in QUALIFIERS):
                param = param[:-1]
        text = " ".join(t for _, t in param)
        if text and text != "void":
            out.append(text)
    return ", ".join(out)


def function_in(stmt):
    """(name, parameter types) of a function declared by the statement, else None."""
    body = skip_template_head(stmt)
    if not body or body[0][1] in ("using", "typedef", "friend", "static_assert", "namespace", "static"):
        return None
    if any(t == "static" for _, t in body):
        return None  # internal linkage
    depth = 0
    for i, (kind, t) in enumerate(body):
        if t == "=":
            return None  # a variable with an initialiser (the parameters come first)
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
        elif t == ">>":
            depth -= 2
        elif t == "(" and depth <= 0:
            if i == 0:
                return None
            name_at = i - 1
            name = body[name_at][1]
            if body[name_at][0] != "id":
                # operator==, operator<<, operator() …
                j = name_at
                while j >= 0 and body[j][1] != "operator":
                    j -= 1
                if j < 0:
                    return None
                name = "operator" + "".join(t for _, t in body[j + 1:i])
                name_at = j
            elif name in NOT_FUNCTIONS or name in TYPE_WORDS:
                return None
            elif name_at >= 1 and body[name_at - 1][1] == "operator":
                name = "operator " + name  # a conversion
                name_at -= 1
            if name_at >= 1 and body[name_at - 1][1] in ("::", "~"):
                return None  # a member defined out of its class
            if name_at == 0:
                return None  # a call or a constructor-like statement
            close, level = i, 0
            for j in range(i, len(body)):
                if body[j][1] == "(":
                    level += 1
                elif body[j][1] == ")":
                    level -= 1
                    if level == 0:
                        close = j
                        break
            return name, parameter_types(body[i + 1:close])
    return None


def alias_name(stmt):
    body = skip_template_head(stmt)
    if len(body) >= 3 and body[0][1] == "using" and body[1][0] == "id" and body[2][1] == "=":
        return body[1][1]
    if body and body[0][1] == "typedef" and len(body) >= 3 and body[-1][0] == "id" and "(" not in [t for _, t in body]:
        return body[-1][1]
    return None


def scan(path, text):
    """Yields (kind, qualified name, detail) declared at namespace scope."""
    toks = tokens_of(text)
    # Each scope: ("ns", name) for a named namespace, ("anon",) for an
    # anonymous one, ("link",) for extern "C" { }, ("other",) for anything else.
    scopes = []
    stmt = []

    def at_namespace_scope():
        return all(s[0] in ("ns", "link") for s in scopes)

    def qualified(name):
        return "::".join([s[1] for s in scopes if s[0] == "ns"] + [name])

    parens = 0  # braces and semicolons inside parentheses (default arguments, lambdas) open nothing
    for kind, t in toks:
        if t == "(":
            parens += 1
        elif t == ")":
            parens = max(0, parens - 1)
        if parens > 0 or t == ")":
            stmt.append((kind, t))
        elif t == "{":
            scope = ("other",)
            words = [w for _, w in stmt]
            if at_namespace_scope():
                if words[:1] == ["namespace"] or words[:2] == ["inline", "namespace"]:
                    names = [w for k, w in stmt if k == "id" and w not in ("namespace", "inline")]
                    if not names:
                        scope = ("anon",)
                    else:
                        # namespace a::b { } opens two scopes at once
                        for n in names[:-1]:
                            scopes.append(("ns", n))
                        scope = ("ns", names[-1], len(names))
                elif words[:1] == ["extern"] and len(words) <= 2:
                    scope = ("link",)
                else:
                    record = record_name(stmt)
                    if record:
                        yield "type", qualified(record), ""
                    else:
                        fn = function_in(stmt)
                        if fn:
                            yield ("definition" if path.endswith(".cpp") else "function"), qualified(fn[0]), fn[1]
            scopes.append(scope)
            stmt = []
        elif t == "}":
            if scopes:
                closed = scopes.pop()
                if closed[0] == "ns" and len(closed) > 2:
                    for _ in range(closed[2] - 1):
                        scopes.pop()
            stmt = []
        elif t == ";":
            if at_namespace_scope() and stmt:
                alias = alias_name(stmt)
                if alias:
                    yield "type", qualified(alias), ""
                elif not path.endswith(".cpp") and not record_name(stmt + [("p", "{")]):
                    fn = function_in(stmt)
                    if fn:
                        yield "function", qualified(fn[0]), fn[1]
            stmt = []
        else:
            stmt.append((kind, t))


def sources(folders):
    for folder in folders:
        for base, dirs, files in os.walk(folder):
            dirs[:] = sorted(d for d in dirs if d not in ("node_modules", "build"))
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(base, name)


def target_of(path):
    """Which build a file is compiled into: a folder named native or wasm
    holds one target's side of a platform service."""
    parts = path.split(os.sep)
    return "native" if "native" in parts else "wasm" if "wasm" in parts else None


def linked_together(paths):
    """Whether two of the files end up in one program."""
    targets = [target_of(p) for p in paths]
    shared = targets.count(None)
    return shared >= 2 or (shared == 1 and len(paths) > 1) or any(targets.count(t) >= 2 for t in ("native", "wasm"))


def duplicates(folders):
    seen = {}
    for path in sources(folders):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for kind, name, detail in scan(path, text):
            seen.setdefault((kind, name, detail), set()).add(path)
    found = []
    for (kind, name, detail), paths in sorted(seen.items()):
        if not linked_together(paths):
            continue
        label = f"{name}({detail})" if kind in ("function", "definition") else name
        found.append((kind, label, sorted(paths)))
    return found


def main(argv):
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    folders = argv[1:] or CORE
    found = duplicates(folders)
    for kind, label, paths in found:
        print(f"{kind} {label} is declared in {len(paths)} files: {', '.join(paths)}")
    if found:
        print("Give one of them another name, or move it into an anonymous namespace or a namespace of its own.")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
