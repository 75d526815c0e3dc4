#!/usr/bin/env bash
# Builds the normal preset, runs every benchmark in build/default/bench and lists each one that has a
# goal: its `ratio` (its figure over the bare baseline of the same run) beside its `goal`. Ends with
# status 1 when a ratio passes its goal or a benchmark fails. Arguments go to every benchmark program,
# e.g. --benchmark_filter=Load.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target benchmarks

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
status=0
for program in build/default/bench/*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=$(basename "$program")
    echo "=== $name"
    "$program" --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@" || status=1
done

python3 - "$results" <<'PY' || status=1
import json, pathlib, sys

rows, short = [], 0
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    for b in json.loads(path.read_text()).get("benchmarks", []):
        name = f"{path.stem} {b['name']}"
        if b.get("error_occurred"):
            rows.append((name, "-", "-", "failed: " + b.get("error_message", "")))
            short += 1
        elif "ratio" in b and "goal" in b:
            over = b["ratio"] > b["goal"]
            short += over
            rows.append((name, f"{b['ratio']:.3f}", f"{b['goal']:g}", "FALLS SHORT" if over else "ok"))
print()
width = max((len(r[0]) for r in rows), default=10)
print(f"{'benchmark':<{width}}  {'ratio':>7}  {'goal':>5}")
for name, ratio, goal, verdict in rows:
    print(f"{name:<{width}}  {ratio:>7}  {goal:>5}  {verdict}")
print(f"\n{short} of {len(rows)} fall short" if short else f"\nall {len(rows)} within their goals")
sys.exit(1 if short else 0)
PY
exit $status
