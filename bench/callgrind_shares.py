#!/usr/bin/env python3
"""Who spends the instructions of a callgrind profile: the host, the module or the runtime.

Each one's share is its own code plus the C and C++ library code it calls, each library call
counted with everything below it; what is left is the loader starting the program and binding
symbols at their first call.

    callgrind_shares.py PROFILE [--calls CALLER CALLEE]...

--calls adds the instructions of the calls that functions matching the CALLER pattern (a Python
regular expression) make to functions matching CALLEE, counted with everything below them, and how
many calls those were.
"""
import argparse
import re
from collections import defaultdict

MODULE = 'VNTKVPB152C0102.so'
HOSTS = ('/ddhost', '/ddbench')
RUNTIME = 'libddruntime.so'
LAZY_BINDING = '_dl_runtime_resolve'


def read_profile(path):
    names = {'ob': {}, 'fl': {}, 'fn': {}}
    space = {'ob': 'ob', 'cob': 'ob', 'fl': 'fl', 'fi': 'fl', 'fe': 'fl', 'cfi': 'fl', 'cfl': 'fl',
             'fn': 'fn', 'cfn': 'fn'}
    name_line = re.compile(r'(ob|fl|fi|fe|fn|cob|cfi|cfl|cfn)=(.*)$')
    compressed = re.compile(r'\((\d+)\)(?: (.*))?$')
    self_cost = defaultdict(int)
    calls = defaultdict(lambda: [0, 0])  # (caller ob, caller fn, callee ob, callee fn) -> [count, cost]
    total = 0
    positions = 1
    ob = fn = cob = cfn = None
    pending = None
    with open(path) as profile:
        for line in profile:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            if line.startswith('positions:'):
                positions = len(line.split()[1:])
            elif line.startswith(('summary:', 'totals:')):
                total = int(line.split()[1])
            elif name_line.match(line):
                kind, text = name_line.match(line).groups()
                m = compressed.match(text)
                if m:
                    table = names[space[kind]]
                    if m.group(2) is not None:
                        table[m.group(1)] = m.group(2)
                    text = table[m.group(1)]
                if kind == 'ob':
                    ob = text
                elif kind == 'fn':
                    fn, cob = text, None
                elif kind == 'cob':
                    cob = text
                elif kind == 'cfn':
                    cfn = text
            elif line.startswith('calls='):
                pending = int(line.split('=')[1].split()[0])
            elif line[0] in '0123456789+-*':
                fields = line.split()
                cost = int(fields[positions]) if len(fields) > positions else 0
                if pending is not None:
                    entry = calls[(ob, fn, cob or ob, cfn)]
                    entry[0] += pending
                    entry[1] += cost
                    pending, cob = None, None
                else:
                    self_cost[(ob, fn)] += cost
    return total, self_cost, calls


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('profile')
    parser.add_argument('--calls', nargs=2, action='append', default=[], metavar=('CALLER', 'CALLEE'))
    args = parser.parse_args()
    total, self_cost, calls = read_profile(args.profile)

    def owner(ob):
        if ob and ob.endswith(MODULE):
            return 'module'
        if ob and ob.endswith(HOSTS):
            return 'host'
        if ob and ob.endswith(RUNTIME):
            return 'runtime'
        return 'library'

    own = defaultdict(int)
    for (ob, _), c in self_cost.items():
        if owner(ob) != 'library':
            own[owner(ob)] += c
    # Library functions that run on behalf of the program's code: called by it, or by such a
    # library function.
    def binding(fn, cfn):
        return LAZY_BINDING in (fn or '') or LAZY_BINDING in (cfn or '')

    callees = defaultdict(list)
    for (ob, fn, cob, cfn) in calls:
        if owner(cob) == 'library':
            callees[(ob, fn)].append((cob, cfn))
    reached = {(cob, cfn) for (ob, fn, cob, cfn) in calls
               if owner(ob) != 'library' and owner(cob) == 'library' and not binding(fn, cfn)}
    frontier = list(reached)
    while frontier:
        for callee in callees[frontier.pop()]:
            if callee not in reached:
                reached.add(callee)
                frontier.append(callee)
    callbacks = 0
    runtime_for = defaultdict(int)  # the runtime's share by who called it
    for (ob, fn, cob, cfn), (_, c) in calls.items():
        # The loader binding a symbol at its first call passes that call on; the binding is the
        # loader's work and the call is counted where it lands.
        if binding(fn, cfn):
            continue
        caller, callee = owner(ob), owner(cob)
        if caller != 'library' and callee == 'library':
            own[caller] += c
        if caller in ('host', 'module') and callee == 'runtime':
            runtime_for[caller] += c
        if caller == 'library' and callee != 'library' and (ob, fn) in reached:
            callbacks += c
    # Library code reached from the program that calls back into it (the C library calling main,
    # the loader running the module's initialisers for dlopen) is the host's doing: those calls are
    # counted where they land, not twice.
    own['host'] -= callbacks
    rest = total - sum(own.values())
    print(f'total    {total:>14,}')
    for who, what in (('host', "its own code and the C and C++ library code it calls"),
                      ('module', "its own code and the C and C++ library code it calls"),
                      ('runtime', "the runtime library's code and the C and C++ library code it calls"),
                      ('rest', "the loader: starting the program, binding symbols")):
        cost = rest if who == 'rest' else own[who]
        print(f'{who:8s} {cost:>14,}  {100.0 * cost / total:5.1f} %  ({what})')
        if who == 'runtime':
            for caller in ('host', 'module'):
                cost = runtime_for[caller]
                print(f'  called by the {caller:6s} {cost:>14,}  {100.0 * cost / total:5.1f} %')
    for caller, callee in args.calls:
        count = cost = 0
        for (_, fn, _, cfn), (n, c) in calls.items():
            if re.search(caller, fn or '') and re.search(callee, cfn or ''):
                count += n
                cost += c
        print(f'calls {caller} -> {callee}: {count:,} calls, {cost:,} instructions')


if __name__ == '__main__':
    main()
