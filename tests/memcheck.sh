#!/usr/bin/env bash
# Runs one headless test program under valgrind's memcheck: any memory error
# or definite leak of our own fails it.
set -u
here=$(dirname "$0")
exec valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
  --show-leak-kinds=definite --num-callers=30 --suppressions="$here/valgrind.supp" "$@"
