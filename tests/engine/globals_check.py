#!/usr/bin/env python3
"""globals_check.py - the state the program keeps where everybody can reach it.

Reads the engine's and the game's object files (their static libraries) and
fails on two things:

  - a writable variable at namespace scope (in .data or .bss: a global, or
    one in an unnamed namespace) that globals_allowed.txt does not name.
    State belongs to values that their owners pass: a game's world is a
    Flight, a screen keeps its own. What is still shared is listed there,
    each with the reason it is, so that nothing new joins it unseen;
    function-local statics, guard variables and the compiler's own tables
    are not namespace-scope variables and are left alone;
  - an engine object (shell/, engine/, scores/, settings/, audio/,
    controls/) that names a symbol the game library defines: the engine
    reaches its game only through the table the program hands it
    (engine/game.h).

Usage: globals_check.py ENGINE_LIB GAME_LIB ALLOWED_LIST
ALLOWED_LIST has a line per variable: its object file, its name, and after
a # the reason it is still shared.
Run by CTest as engine_globals_check (tests/engine/tests.cmake).
"""
import re
import subprocess
import sys


def symbols(library, *flags):
    out = subprocess.run(["objdump", "-t", *flags, library], check=True,
                         capture_output=True, text=True).stdout
    member = None
    for line in out.splitlines():
        m = re.match(r"^(\S+\.o):\s+file format", line)
        if m:
            member = m.group(1)
            continue
        # value, flags (7 columns), section, size, name
        m = re.match(r"^[0-9a-f]+ (.{7}) (\S+)\s+[0-9a-f]+\s+(.*)$", line)
        if m:
            yield member, m.group(1), m.group(2), m.group(3)


def writable_globals(library):
    found = set()
    for member, flags, section, name in symbols(library, "-C"):
        if "O" not in flags:
            continue
        if not (section.startswith(".bss") or section.startswith(".data")):
            continue
        if section.startswith(".data.rel.ro") or "DW.ref" in section:
            continue  # read-only once relocated; the unwinder's own
        if name.startswith(("guard variable", "vtable", "typeinfo", ".hidden", "__")):
            continue  # the compiler's and the sanitizers' own (__odr_asan...)
        if re.search(r"\)(?: const)?::", name.replace("(anonymous namespace)", "")):
            continue  # a function-local static
        found.add((member, name))
    return found


def defined(library):
    out = subprocess.run(["nm", "--defined-only", library], check=True,
                         capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "TDBRVW" and parts[2].startswith("_ZN9crownlift"):
            names.add(parts[2])
    return names


def undefined_by_member(library):
    out = subprocess.run(["nm", "--undefined-only", "-A", library], check=True,
                         capture_output=True, text=True).stdout
    for line in out.splitlines():
        # library:member.o:                 U symbol
        m = re.match(r"^[^:]+:([^:]+):\s+U (\S+)$", line)
        if m:
            yield m.group(1), m.group(2)


def main():
    engine, game, allowed_path = sys.argv[1:4]
    allowed = set()
    with open(allowed_path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                member, name = line.split(None, 1)
                allowed.add((member, name.strip()))
    problems = []
    found = writable_globals(engine) | writable_globals(game)
    for member, name in sorted(found - allowed):
        problems.append(f"{member}: writable namespace-scope variable {name} (pass it, or list "
                        "it with its reason in globals_allowed.txt)")
    for member, name in sorted(allowed - found):
        problems.append(f"{member}: {name} is listed as allowed but is gone: strike it from the "
                        "list")
    game_symbols = defined(game)
    for member, name in undefined_by_member(engine):
        if name in game_symbols:
            problems.append(f"engine object {member} names the game's {name}")
    for p in problems:
        print(p)
    if not problems:
        print(f"{len(found)} shared variables, each listed with its reason; "
              "no engine object names the game")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
