# Busy loops that hold cores while plays run beside them, for the scripts that source this file.
#   other_cores <cores>: the machine's cores not in the comma separated list, space separated.
#   start_busy [nice] <core>...: a busy loop on each core (at the lowest priority with "nice"),
#     ended by stop_busy, and in any case when the script ends or is interrupted.
busy_loops=()
other_cores() {
  local c out=""
  for ((c = 0; c < $(nproc --all); ++c)); do
    case ",$1," in *",$c,"*) ;; *) out="$out $c" ;; esac
  done
  echo "${out# }"
}
start_busy() {
  local priority=()
  [ "${1:-}" = nice ] && { priority=(nice -n 19); shift; }
  for c in "$@"; do
    taskset -c "$c" "${priority[@]}" sh -c 'while :; do :; done' &
    busy_loops+=($!)
  done
}
stop_busy() {
  for pid in "${busy_loops[@]}"; do kill "$pid" 2>/dev/null; done
  busy_loops=()
}
trap stop_busy EXIT
trap 'stop_busy; exit 130' INT TERM
