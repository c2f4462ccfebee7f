#!/usr/bin/env bash
# How much install-deps.sh installs on a fresh Debian 12, as apt itself
# counts it, without installing anything: apt is shown a system holding only
# the packages of priority required and important and what they depend on
# (the packages of a minimal Debian 12 image, taken from this machine's
# database), and asked for the packages of one purpose, answering no.
#   install-size.sh run|test
# Needs python3 and an apt whose package lists are up to date.
set -euo pipefail
purpose=${1:?usage: install-size.sh run|test}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - /var/lib/dpkg/status "$work/status" <<'EOF'
import re, sys
entries = {}
for text in open(sys.argv[1]).read().split('\n\n'):
    fields = dict(re.findall(r'^([A-Za-z-]+): ?(.*)$', text, re.M))
    if 'install ok installed' in fields.get('Status', '') and fields.get('Architecture') in ('amd64', 'all'):
        entries[fields['Package']] = (fields, text)
provides = {}
for name, (fields, _) in entries.items():
    for item in fields.get('Provides', '').split(','):
        if item.strip():
            provides.setdefault(item.split()[0], name)
todo = [n for n, (f, _) in entries.items()
        if f.get('Priority') in ('required', 'important') or f.get('Essential') == 'yes' or n == 'apt']
base = set()
while todo:
    name = todo.pop()
    if name in base:
        continue
    base.add(name)
    for field in ('Depends', 'Pre-Depends'):
        for group in entries[name][0].get(field, '').split(','):
            for choice in group.split('|'):
                wanted = choice.split()[0].split(':')[0] if choice.strip() else ''
                found = wanted if wanted in entries else provides.get(wanted)
                if found:
                    todo.append(found)
                    break
open(sys.argv[2], 'w').write('\n\n'.join(entries[n][1] for n in sorted(base)) + '\n\n')
print(f'a fresh system of {len(base)} packages')
EOF
# shellcheck disable=SC2046
apt-get install --assume-no --no-install-recommends -o Dir::State::status="$work/status" \
  $(bash "$here/install-deps.sh" "$purpose" --list) 2>&1 | grep -E 'newly installed|^Need to get|^After this' || true
