#!/usr/bin/env python3
"""Checks that a wingrun --report file is one JSON object holding the named fields."""
import json
import sys

path, fields = sys.argv[1], sys.argv[2:]
with open(path, encoding="utf-8") as f:
    report = json.load(f)
missing = [k for k in fields if k not in report]
if not isinstance(report, dict) or missing:
    sys.exit(f"check_report: {path}: missing fields {missing}")
if "draw_calls_max" in fields and report["draw_calls_max"] > 150:
    sys.exit(f"check_report: {path}: draw_calls_max {report['draw_calls_max']} is over 150")
print(f"check_report: {path}: " + ", ".join(f"{k}={report[k]}" for k in fields))
