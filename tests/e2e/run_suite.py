"""Runs one end-to-end suite for ctest. A suite names the built files it
needs in REQUIRES; when one is missing (the Windows build has not run) the
suite is skipped with exit status 77, which ctest reports as skipped."""

import importlib
import sys
import unittest
from pathlib import Path

# Keep the source tree free of compiled files.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))


def main(name):
    suite = importlib.import_module(name)
    missing = [str(path) for path in getattr(suite, "REQUIRES", []) if not Path(path).exists()]
    if missing:
        print(f"{name}: skipped, not built: {', '.join(missing)} (run scripts/build, or ./test)")
        return 77
    tests = unittest.defaultTestLoader.loadTestsFromModule(suite)
    result = unittest.TextTestRunner(verbosity=2).run(tests)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
