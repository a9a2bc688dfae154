"""The part of a markdown file between two marks, written anew by a timing tool."""
import sys


def replace_part(path, name, text):
    """Replaces what stands between the lines `<!-- name -->` and `<!-- /name -->` of path with text."""
    with open(path) as f:
        doc = f.read()
    begin, end = f"<!-- {name} -->", f"<!-- /{name} -->"
    if begin not in doc or end not in doc:
        sys.exit(f"{path} has no {begin} ... {end} part")
    head, rest = doc.split(begin, 1)
    _, tail = rest.split(end, 1)
    with open(path, "w") as f:
        f.write(head + begin + "\n" + text + end + tail)
