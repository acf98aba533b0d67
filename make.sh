#!/bin/sh
# The front door on a bare Debian system: installs the Debian packages the build needs, make among
# them (scripts/setup-deps, through sudo when you are not root), then hands over to make with the
# arguments given: ./make.sh run, ./make.sh test, ./make.sh gallery ...
set -e
cd "$(dirname "$0")"
./scripts/setup-deps
exec make "$@"
