# The byte comparison of the end-to-end scripts, sourced by each: fail records a failure in $failed,
# compare_file compares two files byte for byte and shows an od diff of what differs.
failed=0
fail() { echo "FAIL: $*"; failed=1; }

compare_file() { # label expected actual; a missing expected file stands for an empty one
    local expected=$2
    [ -f "$expected" ] || expected=/dev/null
    if ! cmp -s "$expected" "$3"; then
        fail "$1 differs (< expected, > actual)"
        diff <(od -An -c -v "$expected") <(od -An -c -v "$3") | head -40
    fi
}
