#!/usr/bin/env python3
# Compiles every source of a unity build alone, syntax only. A unity batch lends
# its sources each other's includes and declarations, so a source that misses one
# builds here and breaks RV_UNITY=OFF or another batch size; this finds it.
# Usage: solo.py BUILD_DIR [JOBS] [PATH_PART]  (PATH_PART: only sources whose path holds it, e.g. /src/)
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count() or 2
only = sys.argv[3] if len(sys.argv) > 3 else ""

UNIT = re.compile(r'^#include "(/[^"]+\.(?:cpp|cc|cxx))"', re.M)


def solo_command(command, unity_file, source):
    args = shlex.split(command)
    if os.path.basename(args[0]) == "ccache":
        args = args[1:]
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD"):
            continue
        out.append(source if a == unity_file else a)
    return out + ["-fsyntax-only"]


def units():
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    seen = set()
    for e in entries:
        path = e["file"]
        if "/Unity/" not in path:
            continue
        with open(path) as f:
            sources = UNIT.findall(f.read())
        for s in sources:
            if only not in s:
                continue
            key = (s, e["command"].split(" -o ")[0])
            if key in seen:
                continue
            seen.add(key)
            yield s, solo_command(e["command"], path, s), e["directory"]


def check(unit):
    source, args, cwd = unit
    r = subprocess.run(args, cwd=cwd, capture_output=True, text=True)
    return source, r.returncode, r.stderr


failed = []
todo = list(units())
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for source, rc, err in pool.map(check, todo):
        if rc:
            failed.append((source, err))

for source, err in failed:
    print("== " + source)
    print("\n".join([l for l in err.splitlines() if "error" in l][:8]))
print(f"{len(todo)} sources compiled alone, {len(failed)} failed")
sys.exit(1 if failed else 0)
