#!/usr/bin/env python3
# Hunts the races of the tests: runs the test command (both passes, as scripts/test.sh runs them), one
# pass or the entries a pattern picks, N times in a row while the machine is kept busy, and lists every
# entry that failed even once, with its first failure's output. A race that shows once in three runs on a
# quiet machine shows at once on a loaded one; only many runs under load show it gone.
#
# The load: a second clone of the project, built from clean again and again with every core and no
# compiler cache, and stress-ng on every core beside it (installed from Debian when missing).
#
#   python3 scripts/hunt_races.py [--runs N] [--pass both|offscreen|xcb] [-R REGEX] [--jobs J]
#                                 [--no-load] [--out DIR]
#   python3 scripts/hunt_races.py --runs 5 --command 'CMD'   # any command (a clean clone's .ci/run) under load
#
# The tree is built first (scripts/build.sh). The report goes to DIR (build/hunt/ by default): a line per
# run with its load, and failures/<entry>.txt with the first failure's output of each entry that failed.
# The exit status is 1 when any entry failed.
import argparse
import os
import shutil
import signal
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def cores():
    return os.cpu_count() or 2


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


class Load:
    """A rebuild from clean of a second clone, over and over, and stress-ng beside it."""

    def __init__(self, folder, stress):
        self.folder = folder
        self.stress = stress
        self.procs = []

    def start(self):
        clone = os.path.join(self.folder, "clone")
        if not os.path.isdir(os.path.join(clone, ".git")):
            shutil.rmtree(clone, ignore_errors=True)
            subprocess.run(["git", "clone", "-q", "--no-hardlinks", ROOT, clone], check=True)
        else:
            subprocess.run(["git", "-C", clone, "pull", "-q", "--ff-only"], check=False)
        rebuild = (
            "while :; do rm -rf build-load; "
            "cmake -G Ninja -S . -B build-load -DCMAKE_BUILD_TYPE=Release "
            "-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER= >/dev/null 2>&1; "
            f"ninja -C build-load -j{cores()} >/dev/null 2>&1; done"
        )
        env = dict(os.environ, CCACHE_DISABLE="1")
        log = open(os.path.join(self.folder, "load.log"), "w")
        self.procs.append(
            subprocess.Popen(["bash", "-c", rebuild], cwd=clone, env=env, stdout=log, stderr=log,
                             start_new_session=True))
        if self.stress:
            if not shutil.which("stress-ng"):
                install_stress_ng()
            if shutil.which("stress-ng"):
                self.procs.append(
                    subprocess.Popen(["stress-ng", "--cpu", str(cores()), "--quiet"], stdout=log,
                                     stderr=log, start_new_session=True))
            else:
                print("stress-ng is missing and could not be installed: the rebuild alone loads the machine",
                      file=sys.stderr)
        # The runs start once the machine is busy, not while the load is still coming up.
        deadline = time.time() + 120
        while load() < 2 * cores() and time.time() < deadline:
            time.sleep(2)

    def stop(self):
        for p in self.procs:
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for p in self.procs:
            try:
                p.wait(timeout=30)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
        self.procs = []


def install_stress_ng():
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "stress-ng"], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def run_pass(build, label, pattern, jobs, junit):
    """One ctest pass; returns {entry: (passed, output)} for every entry it ran."""
    cmd = ["ctest", "-j", str(jobs), "--output-junit", junit]
    if label == "offscreen":
        cmd += ["-LE", "xcb"]
    elif label == "xcb":
        cmd += ["-L", "xcb"]
    if pattern:
        cmd += ["-R", pattern]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run(cmd, cwd=build, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    results = {}
    try:
        tree = ET.parse(junit)
    except (OSError, ET.ParseError) as e:
        results["(ctest " + label + ")"] = (False, f"no result file {junit}: {e}")
        return results
    for case in tree.getroot().iter("testcase"):
        status = case.get("status", "")
        if status in ("disabled", "notrun") and case.find("skipped") is not None:
            continue
        out = case.findtext("system-out") or ""
        failure = case.find("failure")
        if failure is not None:
            out = (failure.get("message") or "") + "\n" + out
        results[case.get("name")] = (status != "fail" and failure is None, out)
    return results


def run_command(a):
    """Runs a whole command N times under load, as CI would run it on a busy machine."""
    os.makedirs(a.out, exist_ok=True)
    ld = None
    if not a.no_load:
        ld = Load(os.path.join(a.out, "load"), stress=not a.no_stress)
        print(f"starting the load ({cores()} cores) ...", flush=True)
    lines, failed = [], 0
    try:
        if ld:
            ld.start()
        for n in range(1, a.runs + 1):
            before = load()
            t0 = time.time()
            log = os.path.join(a.out, f"command{n}.log")
            with open(log, "w") as f:
                rc = subprocess.run(["bash", "-c", a.command], stdout=f, stderr=subprocess.STDOUT).returncode
            failed += rc != 0
            line = (f"run {n}: {'passed' if rc == 0 else f'FAILED ({rc}), see {log}'} in "
                    f"{time.time() - t0:.0f} s, load {before:.1f} to {load():.1f}")
            lines.append(line)
            print(line, flush=True)
    finally:
        if ld:
            ld.stop()
    with open(os.path.join(a.out, "summary.txt"), "w") as f:
        f.write("\n".join(lines) + f"\n\n{a.runs - failed} of {a.runs} runs passed\n")
    return 1 if failed else 0


def main():
    ap = argparse.ArgumentParser(description="Runs the tests N times under load and lists every entry "
                                 "that failed even once.")
    ap.add_argument("--runs", type=int, default=10)
    ap.add_argument("--pass", dest="passes", choices=["both", "offscreen", "xcb"], default="both")
    ap.add_argument("-R", dest="pattern", default="", help="only the ctest entries this pattern picks")
    ap.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", cores())))
    ap.add_argument("--no-load", action="store_true", help="run on the machine as it is")
    ap.add_argument("--no-stress", action="store_true", help="the rebuild alone as the load")
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "hunt"))
    ap.add_argument("--command", help="run this shell command N times instead of ctest; a run fails by its "
                    "exit status")
    a = ap.parse_args()
    # ctest runs in the build folder: a folder given relative to here must still name the same place.
    a.out = os.path.abspath(a.out)
    # A hunt stopped by a signal stops its load too (the finally blocks below run).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if a.command:
        return run_command(a)

    subprocess.run(["bash", os.path.join(ROOT, "scripts", "build.sh")], check=True)
    build = os.path.join(ROOT, "build")
    os.makedirs(os.path.join(a.out, "failures"), exist_ok=True)
    passes = ["offscreen", "xcb"] if a.passes == "both" else [a.passes]

    ld = None
    if not a.no_load:
        ld = Load(os.path.join(a.out, "load"), stress=not a.no_stress)
        print(f"starting the load ({cores()} cores) ...", flush=True)

    failed = {}  # entry -> [count, runs, first output file]
    ran = {}
    lines = []
    try:
        if ld:
            ld.start()
        for n in range(1, a.runs + 1):
            for label in passes:
                before = load()
                t0 = time.time()
                junit = os.path.join(a.out, f"run{n}-{label}.xml")
                res = run_pass(build, label, a.pattern, a.jobs, junit)
                bad = sorted(e for e, (ok, _) in res.items() if not ok)
                for e, (ok, out) in res.items():
                    ran[e] = ran.get(e, 0) + 1
                    if ok:
                        continue
                    if e not in failed:
                        path = os.path.join(a.out, "failures", e.replace("/", "_") + ".txt")
                        with open(path, "w") as f:
                            f.write(f"run {n}, {label} pass\n\n{out}")
                        failed[e] = [0, path]
                    failed[e][0] += 1
                line = (f"run {n} {label}: {len(res) - len(bad)} of {len(res)} passed in "
                        f"{time.time() - t0:.0f} s, load {before:.1f} to {load():.1f}"
                        + (": failed " + ", ".join(bad) if bad else ""))
                lines.append(line)
                print(line, flush=True)
    finally:
        if ld:
            ld.stop()

    with open(os.path.join(a.out, "summary.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
        if failed:
            f.write("\nentries that failed (failures of runs, first output):\n")
            for e in sorted(failed):
                f.write(f"{e}\t{failed[e][0]} of {ran[e]}\t{failed[e][1]}\n")
        else:
            f.write("\nno entry failed\n")
    print(open(os.path.join(a.out, "summary.txt")).read().split("\n\n", 1)[1], end="")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
