# Sourced by the scripts whose results the test command sums up.
#     summary TEXT...
# prints TEXT as one line and adds it to the file that PUNTWIJZER_SUMMARY
# names, when it names one: scripts/test.sh shows those lines for the
# stage, and fails a stage that gave none.
summary() {
  echo "$*"
  if [ -n "${PUNTWIJZER_SUMMARY:-}" ]; then echo "$*" >> "$PUNTWIJZER_SUMMARY"; fi
}
