#!/usr/bin/env python3
"""A test of the game presses where a player presses. From the game's own code (game/) it reads:
- the pointer and key listeners: every method given to addEventListener for a pointer or key event
  (directly, through a variable, an array, a table of structs or a template argument);
- the callbacks a listener calls through a stored function (a scroller's item use, a question's
  yes), and every method handed to whatever stores such a function;
- the key path: what the functions reading the keys (MapPart's justPressed, held) call for a key;
- the operations a button opens: what a listener opens (open..., show...), followed through the
  forwarding functions (a tab's id, a HUD window's case).
It fails on a line of tests/game/ that calls one of them directly, runs a handler table, or opens a
window by such an operation, unless allowed.txt beside it lists the line with its reason. An entry
of allowed.txt that matches no finding fails too.
Usage: player-path-test.py <source folder> [--list]"""
import os
import re
import sys
import time

START = time.monotonic()
root = os.path.abspath(sys.argv[1])
LIST = "--list" in sys.argv[2:]
HERE = os.path.dirname(os.path.abspath(__file__))
ALLOWED = os.path.join(HERE, "allowed.txt")

POINTER_EVENTS = {"click", "doubleClick", "mouseDown", "mouseUp", "mouseMove", "mouseOver", "mouseOut",
                  "rollOver", "rollOut", "mouseWheel", "keyDown", "keyUp"}
POINTER_CONSTANTS = {"CLICK", "DOUBLE_CLICK", "MOUSE_DOWN", "MOUSE_UP", "MOUSE_MOVE", "MOUSE_OVER", "MOUSE_OUT",
                     "ROLL_OVER", "ROLL_OUT", "MOUSE_WHEEL", "KEY_DOWN", "KEY_UP"}
# What the key-reading functions call that is no answer to a key: the reading itself, queries, and
# the developer keys (a debug build's, no player's). Each must still be called there.
KEY_PATH_NOT_ACTIONS = {"justPressed", "held", "anyKeyJustPressed", "ui", "top", "firstAnswerKey", "secondAnswerKey",
                        "modalWindowOpen", "developerKeys", "tileAt", "heroX", "heroY", "leftKey", "rightKey", "upKey",
                        "downKey", "entered"}
REF = re.compile(r"Function::(?:method|of)\s*<\s*&\s*(\w+)::(\w+)\s*>")
IDENT = r"[A-Za-z_]\w*"


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def strip_comments(text):
    """Comments blanked, line breaks and string literals kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def closing(text, start, open_char="(", close_char=")"):
    """Index of the bracket closing the one at start."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == open_char:
            depth += 1
        elif text[i] == close_char:
            depth -= 1
            if depth == 0:
                return i
    return len(text) - 1


def split_args(text):
    args, depth, current = [], 0, []
    for c in text:
        if c in "([{<" and not (c == "<" and depth == 0 and current and current[-1] == " "):
            depth += c != "<" or 1
        if c in ")]}>" and depth > 0:
            depth -= 1
        if c == "," and depth == 0:
            args.append("".join(current).strip())
            current = []
        else:
            current.append(c)
    args.append("".join(current).strip())
    return args


def game_sources():
    files = {}
    for folder, _, names in os.walk(os.path.join(root, "game")):
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                files[os.path.relpath(path, root)] = strip_comments(read(path))
    return files


SOURCES = game_sources()
ALL = "\n".join(SOURCES.values())

# Function definitions: (class, name) -> [(params, body)], from the sources' "Class::name(...) ... {".
DEFINITION = re.compile(rf"\b({IDENT})::(~?{IDENT})\s*\(")


def definitions():
    found = {}
    for text in SOURCES.values():
        for m in DEFINITION.finditer(text):
            close = closing(text, m.end() - 1)
            after = text[close + 1:close + 400]
            # A body (or a constructor's initializer list) follows; a call is followed by ; , ) etc.
            head = re.match(r"\s*(?:const\s*)?(?:override\s*)?(?:noexcept\s*)?(:[^;{]*?)?\{", after, re.S)
            if not head:
                continue
            line_start = text.rfind("\n", 0, m.start()) + 1
            if text[line_start:m.start()].strip().endswith(("return", "=", "(", ",")):
                continue
            body_open = close + 1 + head.end() - 1
            body = text[body_open:closing(text, body_open, "{", "}") + 1]
            found.setdefault((m.group(1), m.group(2)), []).append(
                (text[m.end():close], (head.group(1) or "") + body))
    return found


DEFS = definitions()


def bodies_of(name, cls=None):
    return [d for (c, n), ds in DEFS.items() if n == name and (cls is None or c == cls) for d in ds]


def refs(text):
    return {(c, n) for c, n in REF.findall(text)}


# 1. The listeners given to addEventListener.
def listener_arguments():
    """(file, event argument, listener argument) of every addEventListener call."""
    calls = []
    for path, text in SOURCES.items():
        for m in re.finditer(r"\baddEventListener\s*\(", text):
            args = split_args(text[m.end():closing(text, m.end() - 1)])
            if len(args) >= 2:
                calls.append((path, args[0], args[1]))
    return calls


def is_pointer_event(arg):
    literal = re.fullmatch(r'"(\w+)"', arg)
    if literal:
        return literal.group(1) in POINTER_EVENTS
    constant = re.search(r"(?:MouseEvent|KeyboardEvent)::(\w+)$", arg)
    return bool(constant and constant.group(1) in POINTER_CONSTANTS)


def resolve_variable(path, expression):
    """The methods a listener held in a variable stands for: its assignments, its array's or its
    table's initializer (a loop's range named instead of the loop variable)."""
    names = re.findall(IDENT, expression)
    if not names:
        return set()
    text = SOURCES[path]
    first, last = names[0], names[-1]
    candidates = {first, last}
    loop = re.search(rf"for\s*\([^:;]*\b{first}\s*:\s*({IDENT})\s*\)", text)
    if loop:
        candidates.add(loop.group(1))
    found = set()
    for name in candidates:
        # name = ...; name[...] = {...}; name{...}
        for src in ([text] if name != last else list(SOURCES.values())):
            for m in re.finditer(rf"\b{name}\s*(?:\[[^\]]*\])?\s*(=\s*\{{|\{{|=)", src):
                start = m.end() - 1
                if src[start] == "{":
                    found |= refs(src[start:closing(src, start, "{", "}") + 1])
                else:
                    found |= refs(src[start:src.find(";", start)])
    return found


def template_listeners(path, expression):
    """Function::method<Handler>: the template's arguments at its uses in the file."""
    m = re.search(rf"Function::(?:method|of)\s*<\s*({IDENT})\s*>", expression)
    if not m:
        return set()
    text = SOURCES[path]
    template = re.search(rf"template\s*<\s*auto\s+{m.group(1)}\s*>\s*[^(]*?\b({IDENT})\s*\(", text)
    if not template:
        return set()
    return set(re.findall(rf"\b{template.group(1)}\s*<\s*&\s*(\w+)::(\w+)\s*>", text))


def pointer_listeners():
    found, unresolved = set(), []
    for path, event, listener in listener_arguments():
        if not is_pointer_event(event):
            continue
        methods = refs(listener) or template_listeners(path, listener) or resolve_variable(path, listener)
        if not methods:
            unresolved.append(f"{path}: {listener}")
        found |= methods
    return found, unresolved


LISTENERS, UNRESOLVED = pointer_listeners()
LISTENER_NAMES = {n for _, n in LISTENERS}


# 2. The functions a listener calls through a stored function, and what is handed to them.
def stored_callbacks():
    """Names of stored functions a listener (or a method it calls by name) runs."""
    names = set()
    for cls, name in LISTENERS:
        bodies = [b for _, b in bodies_of(name, cls)]
        for body in list(bodies):
            for callee in re.findall(rf"(?<![\w.>:]){IDENT}(?=\s*\()", body):
                bodies += [b for _, b in bodies_of(callee, cls)]
        for body in bodies:
            names |= set(re.findall(rf"\(\s*\*\s*(?:\w+\s*->\s*)?({IDENT})\s*\)\s*\(", body))
            names |= set(re.findall(rf"runtime::call\s*\(\s*({IDENT})", body))
    return names


CALLBACK_FIELDS = stored_callbacks()


def callback_sinks():
    """(class, function) pairs whose Function parameters end in a stored callback, with the
    positions of those parameters: constructors and setters, followed through what passes them on."""
    sinks = {}
    changed = True
    while changed:
        changed = False
        for (cls, name), defs in DEFS.items():
            for params, body in defs:
                plist = split_args(params)
                for i, p in enumerate(plist):
                    if "Function" not in p:
                        continue
                    pname = re.findall(IDENT, p)[-1] if re.findall(IDENT, p) else ""
                    tainted = {pname} | set(re.findall(rf"\b({IDENT})\s*\(\s*{pname}\s*\)", body)) | \
                        set(re.findall(rf"\b({IDENT})\s*=\s*{pname}\s*;", body))
                    sink = bool(tainted & CALLBACK_FIELDS)
                    for (scls, sname), positions in list(sinks.items()):
                        callee = rf"(?:make\s*<\s*{scls}\s*>|\b{sname})" if sname == scls else rf"\b{sname}"
                        for call in re.finditer(callee + r"\s*\(", body):
                            args = split_args(body[call.end():closing(body, call.end() - 1)])
                            if any(j < len(args) and re.findall(IDENT, args[j]) and
                                   re.findall(IDENT, args[j])[-1] in tainted for j in positions):
                                sink = True
                    if sink and i not in sinks.setdefault((cls, name), set()):
                        sinks[(cls, name)].add(i)
                        changed = True
        sinks = {k: v for k, v in sinks.items() if v}
    return sinks


SINKS = callback_sinks()


def handed_callbacks():
    found = set()
    for (cls, name), positions in SINKS.items():
        callee = rf"(?:make\s*<\s*{cls}\s*>|\b{name})" if name == cls else rf"\b{name}"
        for text in SOURCES.values():
            for call in re.finditer(callee + r"\s*\(", text):
                args = split_args(text[call.end():closing(text, call.end() - 1)])
                for j in positions:
                    if j < len(args):
                        found |= refs(args[j])
    return {(c, n) for c, n in found if not n.startswith("null")}


CALLBACKS = handed_callbacks()


# 3. The key path: what the functions reading the keys call.
def key_path():
    """The actions the key readers call, each as (qualifier or receiver, name), the readers' names and
    everything they call."""
    readers = [(c, n, b) for (c, n), ds in DEFS.items() for _, b in ds
               if re.search(r"\b(?:justPressed|held|anyKeyJustPressed)\s*\(", b) and c != "MapPart"]
    reader_names = {n for _, n, _ in readers}
    keywords = {"if", "for", "while", "switch", "return", "static_cast", "dynamic_cast", "sizeof"}
    actions, everything = set(), set()
    for cls, name, body in readers:
        for m in re.finditer(rf"(?:({IDENT})\s*(?:->|\.|::)\s*|(?<![\w.>:]))({IDENT})\s*\(", body):
            everything.add(m.group(2))
            if name not in KEY_PATH_NOT_ACTIONS and m.group(2) not in keywords | KEY_PATH_NOT_ACTIONS | reader_names:
                actions.add((m.group(1) or "", m.group(2)))
    return actions, reader_names, everything


KEY_ACTIONS, KEY_READERS, KEY_READER_CALLS = key_path()
KEY_PATH = {n for _, n in KEY_ACTIONS}
# A name more than one class defines (close, fadeOut) is the key path's only on the receiver it has there.
KEY_QUALIFIED = {n: {q for q, m in KEY_ACTIONS if m == n} for n in KEY_PATH
                 if len({c for (c, m) in DEFS if m == n}) > 1}


# 4. The operations a button opens.
OPEN_CALL = re.compile(r"\b(open\w*)\s*\(([^()]*)\)")


def constant(arg):
    arg = arg.strip()
    if not arg:
        return ""
    if re.fullmatch(r"[a-z]\w*", arg):
        return "*"
    last = re.findall(IDENT, arg)
    return last[-1] if re.fullmatch(rf"(?:{IDENT}::)*{IDENT}", arg) and last else None


def listener_bodies(cls, name):
    """A listener's bodies, with those of the part it hands the event to under the same name."""
    bodies = [b for _, b in bodies_of(name, cls)]
    if any(re.search(rf"(?:->|\.)\s*{name}\s*\(", b) for b in bodies):
        bodies += [b for c, n in DEFS if n == name and c != cls for _, b in bodies_of(name, c)]
    return bodies


def opened_by_buttons():
    ops = set()
    for cls, name in LISTENERS | CALLBACKS:
        for body in listener_bodies(cls, name):
            for op, arg in OPEN_CALL.findall(body):
                value = constant(arg)
                if value is not None:
                    ops.add((op, value))
    # Through the forwarding functions: a parameter passed on, a case of a switch, a plain forward.
    work = list(ops)
    while work:
        op, value = work.pop()
        for params, body in bodies_of(op):
            pnames = [re.findall(IDENT, p)[-1] for p in split_args(params) if re.findall(IDENT, p)]
            found = set()
            for op2, arg in OPEN_CALL.findall(body):
                if pnames and arg.strip() == pnames[0]:
                    found.add((op2, value))
                elif value == "" and op2 == op and constant(arg) == "":
                    found.add((op2, ""))
            if value and value != "*":
                for case in re.finditer(rf"case\s+(?:{IDENT}::)*{value}\s*:(.*?)(?=\bcase\b|\bdefault\b|$)", body, re.S):
                    for op2, arg in OPEN_CALL.findall(case.group(1)):
                        if constant(arg) is not None:
                            found.add((op2, constant(arg)))
            for item in found - ops:
                ops.add(item)
                work.append(item)
    return ops


OPENED = opened_by_buttons()


# The tests.
def test_files():
    for folder, _, names in os.walk(os.path.join(root, "tests", "game")):
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                yield os.path.relpath(os.path.join(folder, name), root)


def findings():
    called = sorted(LISTENER_NAMES | KEY_PATH)
    call = re.compile(rf"(\w*)\s*(?:\)\s*)?(?:->|\.|::)\s*({'|'.join(called)})\s*\(")
    taken = re.compile(rf"&\s*\w+::({'|'.join(sorted(LISTENER_NAMES | {n for _, n in CALLBACKS}))})\b")
    stored = re.compile(rf"(?:->|\.)\s*({'|'.join(sorted(CALLBACK_FIELDS))})\b")
    handed = re.compile(rf"(?:->|\.)\s*({'|'.join(sorted({n for _, n in CALLBACKS}))})\s*\(")
    # A handler run from a table: (object.*pointer)(...), (object->*pointer)(...).
    table = re.compile(r"\((?:[^()]|\([^()]*\))*(?:\.\*|->\*)[^()]*\)\s*\(")
    opens = {}
    for op, value in OPENED:
        opens.setdefault(op, set()).add(value)
    open_call = re.compile(rf"(?:->|\.|::)\s*({'|'.join(sorted(opens))})\s*\(([^()]*)\)")
    out = []
    for path in test_files():
        lines = strip_comments(read(os.path.join(root, path))).split("\n")
        raw = read(os.path.join(root, path)).split("\n")
        for number, line in enumerate(lines, 1):
            what = []
            for m in call.finditer(line):
                name = m.group(2)
                if name in KEY_QUALIFIED and name not in LISTENER_NAMES and m.group(1) not in KEY_QUALIFIED[name]:
                    continue
                what.append(f"calls the {'key path' if name in KEY_PATH and name not in LISTENER_NAMES else 'listener'}"
                            f" {name}")
            for m in taken.finditer(line):
                what.append(f"takes the listener {m.group(1)}")
            for m in stored.finditer(line):
                what.append(f"reaches the stored callback {m.group(1)}")
            for m in handed.finditer(line):
                if m.group(1) not in LISTENER_NAMES | KEY_PATH:
                    what.append(f"calls the button's callback {m.group(1)}")
            if table.search(line):
                what.append("runs a member pointer")
            for m in open_call.finditer(line):
                value = constant(m.group(2))
                if value in opens[m.group(1)] or "*" in opens[m.group(1)]:
                    what.append(f"opens by {m.group(1)}({m.group(2).strip()}), which a button opens")
            if what:
                out.append((path, number, raw[number - 1].strip(), "; ".join(dict.fromkeys(what))))
    return out


def allowed():
    """(file, snippet, reason, line number in allowed.txt)."""
    entries = []
    for number, line in enumerate(read(ALLOWED).split("\n"), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        parts = [p.strip() for p in line.split(" | ")]
        if len(parts) != 3 or not all(parts):
            entries.append((None, line, None, number))
        else:
            entries.append((parts[0], parts[1], parts[2], number))
    return entries


def main():
    failures = []
    if UNRESOLVED:
        failures += [f"a pointer listener this check cannot follow: {u}" for u in UNRESOLVED]
    for name in sorted(KEY_PATH_NOT_ACTIONS - KEY_READER_CALLS - KEY_READERS):
        failures.append(f"KEY_PATH_NOT_ACTIONS names {name}, which no key-reading function calls")
    if not {"useSlotByNumber"} <= KEY_PATH or len(LISTENERS) < 50:
        failures.append(f"the game's code no longer reads as this check expects: {len(LISTENERS)} listeners, "
                        f"key path {sorted(KEY_PATH)}")
    found = findings()
    entries = allowed()
    used = set()
    for path, number, text, what in found:
        match = [e for e in entries if e[0] == path and e[1] in text]
        if match:
            used.update(e[3] for e in match)
        else:
            failures.append(f"{path}:{number}: {what}\n    {text}")
    for path, snippet, reason, number in entries:
        if path is None:
            failures.append(f"allowed.txt:{number}: not 'file | snippet | reason': {snippet}")
        elif number not in used:
            failures.append(f"allowed.txt:{number}: matches no finding any more: {path} | {snippet}")
    if LIST:
        print(f"listeners ({len(LISTENERS)}):", " ".join(sorted(f"{c}::{n}" for c, n in LISTENERS)))
        print(f"stored callbacks: {' '.join(sorted(CALLBACK_FIELDS))}")
        print(f"taking them: {' '.join(sorted(f'{c}::{n}' for c, n in SINKS))}")
        print(f"handed callbacks ({len(CALLBACKS)}):", " ".join(sorted(f"{c}::{n}" for c, n in CALLBACKS)))
        print(f"key path ({', '.join(sorted(KEY_READERS))}):", " ".join(sorted(KEY_PATH)))
        print("opened by buttons:", " ".join(sorted(f"{o}({v})" for o, v in OPENED)))
    for f in failures:
        print("FAIL:", f)
    print(f"{len(found)} lines of tests/game/ skip the player's path, {len(entries)} allowed, "
          f"{len(failures)} failures ({time.monotonic() - START:.1f} s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
