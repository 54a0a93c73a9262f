#!/usr/bin/env python3
"""Fails when an include crosses a layer: the engine (src/platform) includes only its own
headers and libraries, and the game never includes SDL, GL or Box2D headers directly."""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
BACKEND_HEADERS = re.compile(r'^(SDL2?/|SDL[_.]|GLES\d?/|GL/|EGL/|KHR/|box2d/)')


def problems(src: pathlib.Path):
    for path in sorted(src.rglob('*')):
        if path.suffix not in ('.h', '.cpp') or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        in_engine = relative.startswith('platform/')
        for match in INCLUDE.finditer(path.read_text(encoding='utf-8', errors='replace')):
            quote, header = match.groups()
            line = match.string.count('\n', 0, match.start()) + 1
            where = f'src/{relative}:{line}'
            if in_engine and quote == '"' and not header.startswith('platform/'):
                yield f'{where}: the engine includes "{header}" from outside src/platform'
            if not in_engine and BACKEND_HEADERS.match(header):
                yield f'{where}: game code includes {header}; use the engine\'s own types'


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else 'src')
    found = list(problems(src))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
