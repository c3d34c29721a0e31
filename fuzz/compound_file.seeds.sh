# Seeds for the compound file target: the same small workbooks as the .xls target.
bash "$(dirname "$0")/xls.seeds.sh" "$1"
