"""Reading a settings file back as the program's store reads it: its lines,
its sections and keys; and a file's text as the program finds it (CR LF,
code page 932)."""


def split_lines(raw):
    """The lines of a file as the settings store reads it: a line ends at
    CR LF, LF or a lone CR."""
    lines, start, n = [], 0, len(raw)
    while start < n:
        cr, lf = raw.find(b"\r", start), raw.find(b"\n", start)
        ends = [i for i in (cr, lf) if i >= 0]
        if not ends:
            lines.append(raw[start:])
            break
        end = min(ends)
        lines.append(raw[start:end])
        start = end + 1
        if raw[end:end + 1] == b"\r" and raw[start:start + 1] == b"\n":
            start += 1
    return lines


def parse_ini(raw, strict=True):
    """[(section, [(key, value), ...]), ...] of a settings file.  Strict: fails
    the test on a line that is neither blank, a comment, a section header nor
    key=value (a cut or mixed-up file); else such lines are passed over, as
    the program's reader does."""
    sections = []
    for line in split_lines(raw):
        t = line.strip(b" \t\r\n\v\f\x1a")
        if not t or t.startswith(b";"):
            continue
        if t.startswith(b"[") and b"]" in t[1:]:
            sections.append((t[1:t.rindex(b"]")].strip(), []))
        elif b"=" in t and sections:
            k, v = t.split(b"=", 1)
            sections[-1][1].append((k.strip(), v.strip()))
        elif strict:
            raise AssertionError("a damaged line in the settings file: %r" % line[:80])
    return sections


def section_keys(raw, name, strict=True):
    """The keys of the first section called `name`, or None."""
    if isinstance(name, str):
        name = name.encode()
    for sec, keys in parse_ini(raw, strict):
        if sec.lower() == name.lower():
            return keys
    return None


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("cp932")
