#!/usr/bin/env python3
"""Tests of scripts/check_folders on small folder trees made here: a clean tree passes, and
each kind of fault (an undeclared include, an unused declaration, a cycle, a detail/ header
reached from outside, SDL outside the desktop back end, Emscripten outside the browser back end,
OpenGL outside the window back ends and their renderer, a stale README chart) fails."""
import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check_folders"

# lower <- upper: upper declares and includes lower; both may use the engine.
GRAPH = {
    "platform/core": [],
    "platform/render": ["platform/core"],
    "platform/gl": ["platform"],
    "platform/sdl": ["platform", "platform/gl"],
    "platform/web": ["platform", "platform/gl"],
    "lower": ["platform"],
    "upper": ["platform", "lower"],
}
FILES = {
    "platform/core/object.h": "#pragma once\n",
    "platform/core/detail/slot.h": "#pragma once\n",
    "platform/core/object.cpp": '#include "platform/core/detail/slot.h"\n',
    "platform/render/mesh.h": '#include "platform/core/object.h"\n',
    "platform/gl/renderer.h": '#include <epoxy/gl.h>\n#include "platform/render/mesh.h"\n',
    "platform/sdl/window.cpp": '#include <SDL2/SDL.h>\n#include "platform/gl/renderer.h"\n',
    "platform/web/canvas.cpp": '#include <emscripten/html5.h>\n#include <emscripten.h>\n'
                               '#include <GLES3/gl3.h>\n#include "platform/gl/renderer.h"\n',
    "lower/pool.h": '#include "platform/core/object.h"\n',
    "upper/squad.cpp": '#include "lower/pool.h"\n#include "platform/render/mesh.h"\n',
}


class CheckFoldersTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = Path(self.dir.name)
        self.graph = json.loads(json.dumps(GRAPH))
        for name, text in FILES.items():
            self.write(name, text)

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        path = self.root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def run_check(self, *extra):
        graph = self.root / "folder_graph.json"
        graph.write_text(json.dumps(self.graph))
        return subprocess.run(
            [sys.executable, str(SCRIPT), "--graph", str(graph), "--root", str(self.root), *extra],
            capture_output=True, text=True)

    def assertFault(self, text):
        result = self.run_check()
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn(text, result.stdout)

    def test_a_tree_that_keeps_its_declarations_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_back_include_fails(self):
        self.write("lower/pool.cpp", '#include "upper/squad.h"\n')
        self.assertFault('lower/pool.cpp:1: includes "upper/squad.h" but lower does not declare upper')

    def test_a_declared_folder_that_is_never_included_fails(self):
        self.graph["upper"].append("platform/sdl")
        self.assertFault("upper: declares platform/sdl but includes nothing of it")

    def test_a_cycle_of_declarations_fails(self):
        self.graph["lower"].append("upper")
        self.write("lower/pool.cpp", '#include "upper/squad.h"\n')
        self.assertFault("cycle: lower -> upper -> lower")

    def test_a_detail_header_reached_from_outside_its_folder_fails(self):
        self.write("platform/render/mesh.cpp", '#include "platform/core/detail/slot.h"\n')
        self.assertFault('includes "platform/core/detail/slot.h", internal to platform/core')

    def test_sdl_outside_the_desktop_back_end_fails(self):
        self.write("upper/window.cpp", "#include <SDL2/SDL.h>\n")
        self.assertFault("upper/window.cpp:1: includes <SDL2/SDL.h>")

    def test_opengl_outside_the_window_back_ends_and_their_renderer_fails(self):
        self.write("upper/draw.cpp", "#include <epoxy/gl.h>\n")
        self.assertFault("upper/draw.cpp:1: includes <epoxy/gl.h>")

    def test_emscripten_outside_the_browser_back_end_fails(self):
        for name, header in [("upper/page.cpp", "emscripten/html5.h"),
                             ("platform/gl/page.cpp", "emscripten.h"),
                             ("platform/sdl/page.cpp", "emscripten/emscripten.h")]:
            with self.subTest(name=name):
                self.write(name, f"#include <{header}>\n")
                self.assertFault(f"{name}:1: includes <{header}>; only platform/web sees Emscripten")

    def test_sdl_in_the_shared_renderer_fails(self):
        self.write("platform/gl/window.cpp", "#include <SDL.h>\n")
        self.assertFault("platform/gl/window.cpp:1: includes <SDL.h>")

    def test_a_game_folder_may_not_reach_a_back_end_through_the_engine(self):
        self.write("upper/window.cpp", '#include "platform/sdl/window.h"\n')
        self.assertFault("upper does not declare platform/sdl")

    def test_a_game_folder_may_not_reach_the_browser_back_end_through_the_engine(self):
        self.write("upper/page.cpp", '#include "platform/web/canvas.h"\n')
        self.assertFault("upper does not declare platform/web")

    def test_the_readme_chart_must_match_the_graph(self):
        charts = subprocess.run([sys.executable, str(SCRIPT), "--mermaid", "--graph",
                                 str(self.root / "g.json")], capture_output=True, text=True)
        self.assertEqual(charts.returncode, 2)  # no graph file yet: a clear error, not a crash
        graph = self.root / "folder_graph.json"
        graph.write_text(json.dumps(self.graph))
        charts = subprocess.run([sys.executable, str(SCRIPT), "--mermaid", "--graph", str(graph)],
                                capture_output=True, text=True, check=True).stdout
        readme = self.root / "README.md"
        readme.write_text("# Folders\n\n" + charts)
        self.assertEqual(self.run_check("--readme", str(readme)).returncode, 0)
        readme.write_text("# Folders\n\n" + charts.replace("upper[upper] --> lower[lower]", ""))
        result = self.run_check("--readme", str(readme))
        self.assertEqual(result.returncode, 1)
        self.assertIn("README.md: its folder graph differs", result.stdout)


if __name__ == "__main__":
    unittest.main()
