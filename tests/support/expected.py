# SPDX-License-Identifier: MIT
"""The texts every test expects, from expected_texts.json (the C++ tests read
the same file, through a header CMake makes of it)."""

import json
import os
from types import SimpleNamespace

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "expected_texts.json"),
          encoding="utf-8") as _file:
    TEXTS = SimpleNamespace(**json.load(_file))
