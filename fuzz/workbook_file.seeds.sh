#!/usr/bin/env bash
# Seeds for the file target: those of the .xls and of the .xlsx target, so that both readers behind
# the signature are reached.
set -euo pipefail
here=$(dirname "$0")
bash "$here/xls.seeds.sh" "$1"
bash "$here/xlsx.seeds.sh" "$1"
