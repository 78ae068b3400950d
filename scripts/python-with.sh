#!/usr/bin/env bash
# Prints the Python that can import MODULE: the system's own first, where Debian's packages put
# their modules (python3-markdown, python3-pil), else the first python3 on the PATH; fails
# when neither can.
#   scripts/python-with.sh MODULE
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c "import $1" 2>/dev/null; then
        command -v "$candidate"
        exit 0
    fi
done
exit 1
