# What a test does when this machine lacks something that it needs (root, a mount, setpriv and a user, an
# installed tool), sourced by the test scripts. The Python tests do the same through books.skip.
#   skip_for REASON
# ends the test as skipped (exit 77, which ctest shows as skipped) with its reason. Where BOOKS_STRICT_SKIPS
# is 1 (.ci/run sets it: its machine runs as root and has every tool) it ends the test as failed (exit 1)
# instead, so that a green run means every such test ran. A case that does not apply to a platform at all
# (posix_only, windows_only) is no such skip and does not come here.
skip_for() {
    if [ "${BOOKS_STRICT_SKIPS:-0}" = 1 ]; then
        echo "FAIL: this test would be skipped, but BOOKS_STRICT_SKIPS=1 asks for it to run: $*"
        exit 1
    fi
    echo "skipped: $*"
    exit 77
}
