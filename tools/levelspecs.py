"""What the level tools share: the mode tables and the M:L / M:FIRST-LAST level lists."""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLES = {
    0: "battleData_dog",
    1: "battleData_dog_bee",
    2: "battleData_dog_had",
    3: "battledata_dog_block",
    4: "battledata_dog_fist",
}


def parse_levels(specs):
    """Yields (mode, level) for each M:L or M:FIRST-LAST."""
    for spec in specs:
        mode, _, span = spec.partition(":")
        first, _, last = span.partition("-")
        for level in range(int(first), int(last or first) + 1):
            yield int(mode), level
