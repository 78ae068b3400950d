#!/usr/bin/env python3
"""The message-box and status-log failure texts of both programs, read from their C++ sources.

How a text is found (no compiler, no build; the sources only):
  1. Every constant whose name ends in Message, Question, Done or Log (`kLinkLostMessage`,
     `kSetupModeQuestion`, `kReconnectedLog`, ...) initialised with string literals, in any
     product source (the tests' and test helpers' folders left out).
  2. Every call of MessageBox, ShowMessage or Fail (the update sequence's failure) whose first
     argument is a string literal or Format() of one, in any product source; AppendLog calls the
     same, when the text tells of a fault (see FAULT_WORDS): the others are progress lines.
  3. The sources in NAMED_SOURCES: a table of failure texts or a function that builds a text
     (the port's open error, the HEX file's load result, a value out of range). Each named
     source must still exist and yield a text, so a renamed function fails loudly instead of
     silently dropping its texts.
  4. The failure lines the programs without a window write to standard error (`tembrik --port`,
     `orvanel --port PORT COMMAND`, `orvanel-log`), from the files of HEADLESS_SOURCES: an
     assignment to an error text (`parsed.error = ...`, `*error = ...`), the controller's
     Error(...), fprintf to standard error, a stream into `err`, and a return of a text (a
     command-line check's refusal). The program's name and ": " that start each line are left
     out. Each of these files must still yield a text.

A text is the concatenation of adjacent literals, with C escapes decoded. An operand that is not a
literal (a path, a number) and a printf conversion (%s, %d, %05X) become a wildcard. Each branch
of a ?: is a text of its own. Line ends, the status log's ">>" prompt and runs of blanks are
normalised away, so a page writes a text on one line with its variable parts in capitals.

Run it with the repository root as its argument to print the texts found.
"""

import re
import sys
from pathlib import Path

PRODUCT_FOLDERS = ["base", "cli", "settings", "serial", "platform", "connection", "controller",
                   "updater"]
SKIPPED_PARTS = {"tests", "testing"}

CONSTANT = re.compile(
    r"\b(k\w*(?:Message|Question|Done|Log))\s*(?:\[\])?\s*=\s*((?:\"(?:[^\"\\]|\\.)*\"\s*)+);")
CALL = re.compile(r"\b(MessageBox|ShowMessage|Fail|AppendLog)\(\s*(?:Format\(\s*)?"
                  r"((?:\"(?:[^\"\\]|\\.)*\"\s*)+)")
FAULT_WORDS = re.compile(r"(?i)fail|error|timeout|doesn't|\bnot\b|cannot|wrong|disconnected|"
                         r"warning|refused")

# (file, kind, name): a table's initialiser or a function's return statements.
NAMED_SOURCES = [
    ("updater/protocol/boot_sequence.cpp", "table", "kAnswerRules"),
    ("serial/port_open_result.cpp", "function", "PortOpenText"),
    ("updater/hex/load_log.cpp", "function", "LoadResultText"),
    ("updater/hex/load_log.cpp", "function", "UnreadableText"),
    ("controller/pages/input_range.cpp", "function", "OutOfRangeMessage"),
]

# The files of the headless programs' standard-error texts (see 4 above), each with what counts
# there besides the error assignments, Error(), fprintf to standard error and `err <<`: the
# returns of a command-line check's refusals, or the failure line a `text` holds. Elsewhere a
# return or a `text` is a file name, a header or a usage text.
HEADLESS_SOURCES = {
    "cli/option_parser.cpp": "returns",
    "controller/headless/orvanel_options.cpp": None,
    "controller/headless/headless_command.cpp": "returns",
    "controller/headless/headless_controller.cpp": None,
    "controller/lcd/lcd_file_writer.cpp": None,
    "updater/headless/tembrik_options.cpp": "returns",
    "updater/headless/headless_update.cpp": None,
    "log_reader/log_reader_command.cpp": None,
    "log_reader/log_session.cpp": None,
    "serial/traffic_log_reader.cpp": None,
    "serial/traffic_recorder.cpp": "text",
}
HEADLESS_STARTS = re.compile(
    r"(?:\.error|\*error|\berror)\s*=(?!=)|\bError\(|"
    r"\bfprintf\(\s*(?:stderr|m_Io\.err)\s*,|\berr\s*<<")
HEADLESS_EXTRA_STARTS = {"returns": re.compile(r"\breturn\b"),
                         "text": re.compile(r"\bstd::string text\s*=(?!=)")}
PROGRAM_NAME = re.compile(r"^(?:orvanel-log|orvanel|tembrik|\x00): ")

WILDCARD = "\x00"
PRINTF = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?(?:l|ll|h|z)?[sdiuxXfgc]")
LITERAL = re.compile(r"\"((?:[^\"\\]|\\.)*)\"")
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", "\"": "\"", "'": "'", "0": "\0"}


def decode(body):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), body)


def literals(text):
    return "".join(decode(m.group(1)) for m in LITERAL.finditer(text))


def strip_comments(source):
    pattern = re.compile(r"//[^\n]*|/\*.*?\*/|\"(?:[^\"\\]|\\.)*\"|'(?:[^'\\]|\\.)*'", re.S)
    return pattern.sub(lambda m: m.group(0) if m.group(0)[0] in "\"'" else " ", source)


def normalise(text):
    """One line, blanks collapsed, printf conversions and the >> prompt gone."""
    text = PRINTF.sub(WILDCARD, text)
    text = text.replace("\r", " ").replace("\n", " ").replace(">>", " ")
    text = re.sub(r"\s+", " ", text).strip()
    return re.sub(WILDCARD + r"(?:\s*" + WILDCARD + r")+", WILDCARD, text)


def code_characters(text, start=0):
    """(index, character, bracket depth) of each character from start outside literals and
    `::`; a closing bracket counts at the depth it closes to (-1 for one opened before start)."""
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        if c == "\"":
            i = LITERAL.match(text, i).end()
            continue
        if text[i:i + 2] == "::":
            i += 2
            continue
        if c in ")]}":
            depth -= 1
        yield i, c, depth
        if c in "([{":
            depth += 1
        i += 1


def split_top(expression, separators):
    """Splits at the separators that stand outside brackets and literals (`::` is no `:`)."""
    parts, start = [], 0
    for i, c, depth in code_characters(expression):
        if depth == 0 and c in separators:
            parts.append(expression[start:i])
            start = i + 1
    parts.append(expression[start:])
    return parts


def expression_texts(expression):
    """The texts an expression can give: one per ?: branch that holds a literal."""
    texts = []
    for branch in split_top(expression, "?:"):
        pieces = []
        for operand in split_top(branch, "+"):
            operand = operand.strip()
            wrapped = re.fullmatch(r"std::string\((.*)\)", operand, re.S)
            if wrapped:
                operand = wrapped.group(1).strip()
            if re.fullmatch(r"(?:\"(?:[^\"\\]|\\.)*\"\s*)+", operand):
                pieces.append(literals(operand))
            elif operand.startswith("Format(") and operand[7:].lstrip().startswith("\""):
                first = split_top(operand[7:operand.rindex(")")], ",")[0]
                pieces.append(literals(first))
            else:
                pieces.append(WILDCARD)
        if any(piece != WILDCARD for piece in pieces):
            texts.append("".join(pieces))
    return texts


def body_after(source, start):
    """The text between the brace that follows start and its partner."""
    open_at = source.index("{", start)
    depth = 0
    for i in range(open_at, len(source)):
        depth += {"{": 1, "}": -1}.get(source[i], 0)
        if depth == 0:
            return source[open_at + 1:i]
    raise ValueError("unbalanced braces")


def named_texts(root, path, kind, name):
    source = strip_comments((root / path).read_text(encoding="utf-8"))
    if kind == "table":
        found = re.search(r"\b" + name + r"\s*\[\]\s*=", source)
        if not found:
            return []
        return [literals(m.group(0)) for m in
                re.finditer(r"(?:\"(?:[^\"\\]|\\.)*\"\s*)+", body_after(source, found.end()))]
    found = re.search(r"\b" + name + r"\s*\([^;{]*\)\s*(?:const\s*)?\{", source)
    if not found:
        return []
    body = body_after(source, found.start())
    texts = []
    for statement in re.finditer(r"\breturn\b(.*?);", body, re.S):
        texts += expression_texts(statement.group(1))
    return texts


def statement_from(source, start):
    """The text from start to the end of its statement (the first `;` outside brackets and
    literals), or to the `)` that closes a call opened before start."""
    for i, c, depth in code_characters(source, start):
        if depth < 0 or (depth == 0 and c == ";"):
            return source[start:i]
    return source[start:]


def headless_texts(root, path, extra):
    """The standard-error texts of one headless source, a line each, without the program's
    name."""
    source = strip_comments((root / path).read_text(encoding="utf-8"))
    starts = list(HEADLESS_STARTS.finditer(source))
    if extra:
        starts += HEADLESS_EXTRA_STARTS[extra].finditer(source)
    texts = []
    for m in starts:
        expression = statement_from(source, m.end())
        if m.group(0).startswith("fprintf"):
            expression = split_top(expression, ",")[0]
        elif m.group(0).startswith("err"):
            expression = expression.replace("<<", "+")
        for text in expression_texts(expression):
            texts += [PROGRAM_NAME.sub("", line) for line in text.split("\n")]
    return texts


def product_sources(root):
    for folder in PRODUCT_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h") and not SKIPPED_PARTS & set(path.parts):
                yield path


def message_texts(root, named_sources=None, headless_sources=None):
    """{normalised text: where it was found}; raises when a named or headless source yields
    nothing."""
    found = {}

    def add(text, where):
        text = normalise(text)
        # A text needs a word of its own: "… is …" only glues other texts together.
        if re.search(r"[A-Za-z]{3}", text.replace(WILDCARD, " ")):
            found.setdefault(text, where)

    for path in product_sources(root):
        source = strip_comments(path.read_text(encoding="utf-8"))
        where = str(path.relative_to(root))
        for m in CONSTANT.finditer(source):
            add(literals(m.group(2)), f"{where} {m.group(1)}")
        for m in CALL.finditer(source):
            text = literals(m.group(2))
            if m.group(1) != "AppendLog" or FAULT_WORDS.search(text):
                add(text, f"{where} {m.group(1)}()")
    for path, kind, name in NAMED_SOURCES if named_sources is None else named_sources:
        texts = named_texts(root, path, kind, name)
        if not texts:
            raise LookupError(f"{path}: no texts in {kind} {name}")
        for text in texts:
            add(text, f"{path} {name}")
    headless = HEADLESS_SOURCES if headless_sources is None else headless_sources
    for path, extra in headless.items():
        texts = headless_texts(root, path, extra)
        if not texts:
            raise LookupError(f"{path}: no standard-error texts")
        for text in texts:
            add(text, f"{path} (standard error)")
    return found


def printable(text):
    return text.replace(WILDCARD, "…")


if __name__ == "__main__":
    for text, where in sorted(message_texts(Path(sys.argv[1])).items(), key=lambda t: t[1]):
        print(f"{where}: {printable(text)}")
