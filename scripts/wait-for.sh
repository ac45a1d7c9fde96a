# Sourced by the scripts that wait for something the programs they start
# do: a window mapped, a file written, a process gone.
#     wait_for SECONDS WHAT COMMAND...
# runs COMMAND every 0.1 s until it succeeds; when SECONDS pass first, it
# says "<script>: no WHAT within SECONDS s" and ends the script with 1.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ $SECONDS -ge $deadline ]; then
      echo "$(basename "$0"): no $what within $seconds s" >&2
      exit 1
    fi
    sleep 0.1
  done
}
