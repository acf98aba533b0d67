#!/usr/bin/env python3
"""Runs programs with an empty home folder and no XDG folders set, and fails if anything appears in
the home folder: neither a test program nor a gallery may write into the home of whoever runs it.

    home_untouched.py --gallery PROGRAM ... --tests PROGRAM ...

A gallery is run as `PROGRAM <output folder>`, a test program as it is (all its tests)."""

import os
import subprocess
import sys
import tempfile


def main(argv):
    runs, kind = [], None
    for arg in argv:
        if arg in ("--gallery", "--tests"):
            kind = arg
        elif kind is None:
            sys.exit(f"{arg}: say --gallery or --tests first")
        else:
            runs.append((kind, arg))
    failures = []
    with tempfile.TemporaryDirectory(prefix="volcrest-empty-home-") as root:
        home = os.path.join(root, "home")
        os.mkdir(home)
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=home, QT_QPA_PLATFORM="offscreen")
        for n, (kind, program) in enumerate(runs):
            args = [program]
            if kind == "--gallery":
                out = os.path.join(root, f"gallery-{n}")
                os.mkdir(out)
                args.append(out)
            done = subprocess.run(args, env=env, cwd=root, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True, errors="replace")
            if done.returncode != 0:
                failures.append(f"{program} ended with {done.returncode}:\n{done.stdout[-4000:]}")
            written = sorted(os.path.relpath(os.path.join(d, f), home)
                             for d, dirs, files in os.walk(home) for f in files + dirs)
            if written:
                failures.append(f"{program} wrote into the home folder: {', '.join(written)}")
                subprocess.run(["rm", "-rf", home])
                os.mkdir(home)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
