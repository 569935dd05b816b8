# Sourced by the tool's end-to-end tests that check everything and then tell every failure:
# fail notes one and counts it in failures, which the test's last line turns into its exit code.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
