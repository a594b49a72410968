# The byte comparison of the end-to-end scripts, sourced by each: fail records a failure in $failed,
# compare_file compares two files byte for byte and shows what differs: an od diff for the context, then
# every differing byte with its position.
failed=0
fail() { echo "FAIL: $*"; failed=1; }

compare_file() { # label expected actual; a missing expected file stands for an empty one
    local expected=$2
    [ -f "$expected" ] || expected=/dev/null
    if ! cmp -s "$expected" "$3"; then
        fail "$1 differs (< expected, > actual)"
        diff <(od -An -c -v "$expected") <(od -An -c -v "$3") | head -40
        differing_bytes "$expected" "$3"
    fi
}

# Lists every position at which two files differ: its offset and its line and column in the expected file
# (each from 1) with both bytes, CR, LF, tab and Ctrl-Z made visible; the bytes that only the longer file
# holds as one range (the od diff above shows them).
differing_bytes() { # expected actual
    LC_ALL=C awk '
        function shown(byte) {
            if (byte == 13) return "\\r (015)"
            if (byte == 10) return "\\n (012)"
            if (byte == 9) return "\\t (011)"
            if (byte == 26) return "^Z (032)"
            if (byte >= 32 && byte < 127) return sprintf("%c (%03o)", byte, byte)
            return sprintf("\\%03o", byte)
        }
        FILENAME == ARGV[1] { expected[++expected_size] = $1; next }
        { actual[++actual_size] = $1 }
        END {
            size = expected_size > actual_size ? expected_size : actual_size
            printf "  %d bytes expected, %d bytes actual; differing bytes:\n", expected_size, actual_size
            line = 1; column = 1
            for (i = 1; i <= size; i++) {
                e = i <= expected_size ? expected[i] : ""
                a = i <= actual_size ? actual[i] : ""
                if (e == "" || a == "") {
                    printf "  bytes %d to %d (from line %d, column %d): only in the %s file\n", i, size, line,
                           column, e == "" ? "actual" : "expected"
                    break
                }
                if (e != a)
                    printf "  byte %d (line %d, column %d): expected %s, actual %s\n", i, line, column,
                           shown(e), shown(a)
                if (e == 10) { line++; column = 1 } else column++
            }
        }' <(od -An -v -tu1 -w1 "$1") <(od -An -v -tu1 -w1 "$2")
}
