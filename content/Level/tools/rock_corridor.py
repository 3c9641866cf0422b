"""Levels where a rock is the tool the puzzle needs (33 and 76).

A volcano at the foot of the screen fires slow shots up a long corridor,
one every 5 s. The walker whose toilet lies beside the corridor's foot has
to come in at its head and walk down it towards the mouth for most of its
2 s walk, so whenever the lines are let go a shot is on its way up: the
walk without the rock always loses. The other walker stands beside an
opening in the corridor's wall with the rock between it and the lane; a
line that runs into the rock shoves it across the lane onto the far wall
a third of a second into the walk, where it stops for good and takes every
shot that has not yet passed it. The walker in the corridor then comes
down behind the rock and leaves through the same opening, under the spot
where the rock came from.

Why the figures are what they are (docs/levels.md, "When a rock can be
needed"): a shot that has passed the rock's spot before it lands goes on,
so the rock wins only where the last shot either has not reached that
spot when the rock lands or has left the corridor before the walker comes
in. The corridor's head, the rock's height and `bulletSpeed` set both
ends of that window; the walker's way out passes over the top of the
wall just under the opening, so even the shortest line round the walls
stays in the lane down to the rock."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "Prefabs")
BODY = 0.45
TOILET_TOP = 0.4  # a finished line ends this far above its toilet
TOILET_OF = {"Men": "Prefabs/ToiletMen", "Girl": "Prefabs/ToiletGirl"}


def nest(id_, template, at, **kw):
    node = {"id": id_, "template": template, "position": [round(at[0], 3), round(at[1], 3)]}
    node.update(kw)
    return node


def volcano(at, speed):
    """A volcano firing up, its shots leaving 0.7 above its middle."""
    node = json.load(open(os.path.join(PREFABS, "Volcano.json")))["root"]
    node = json.loads(json.dumps(node).replace('"id": "spawn"', '"id": "volcano_spawn"')
                      .replace('{"ref": "spawn"}', '{"ref": "volcano_spawn"}'))
    node.update({"id": "volcano", "name": "Volcano", "position": list(at)})
    for c in node["components"]:
        if c["type"] == "Volcano":
            c["fields"]["directionType"] = "Top"
            c["fields"]["bulletSpeed"] = speed
    node["children"][0]["position"] = [0, 0.7]
    return node


def length(line):
    return sum(((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5 for a, b in zip(line, line[1:]))


class Frame:
    """Walls placed in the corridor's own frame, mirrored left to right on request."""

    def __init__(self, mirror):
        self.sx = -1.0 if mirror else 1.0
        self.walls = []

    def at(self, x, y):
        return (round(self.sx * x, 3), round(y, 3))

    def wall(self, centre, size, name=None):
        node = nest("w%d" % len(self.walls), "Prefabs/Wall", self.at(*centre),
                    scale=[round(size[0], 3), round(size[1], 3)])
        if name:
            node["name"] = name
        self.walls.append(node)

    def upright(self, x, y0, y1):
        self.wall((x, (y0 + y1) / 2), (0.3, y1 - y0))

    def across(self, y, x0, x1, name=None):
        self.wall(((x0 + x1) / 2, y), (x1 - x0, 0.3), name)


# the corridor: 0.8 inside, its walls clear of the buttons at the foot of
# the screen, closed at the foot by walls above them
INNER, SEAL, STOP_Y = 0.4, -3.65, 3.75
SIDE, FOOT, STOP_UNDER = INNER + 0.15, SEAL - 0.15, STOP_Y - 0.15


def close_shover_side(f):
    f.across(STOP_Y, -SIDE - 0.15, SIDE + 0.15, "VolcanoStop")
    f.across(2.0, SIDE + 0.15, 2.9)  # the shover's side is closed above ...
    f.across(SEAL, SIDE + 0.15, 2.9)  # ... and below
    f.across(SEAL, -2.9, -SIDE - 0.15)


def layout(walker, shover, speed=1.0, rock_y=-0.6, head=2.8, mirror=False, shover_toilet=None,
           walker_toilet_x=1.2, shover_toilet_at=(2.1, 0.9)):
    """The corridor level, its opening on the right (left when mirrored).

    `walker` goes down the corridor, `shover` shoves the rock; `rock_y` is
    the height of the opening and of the rock, `head` the top of the
    corridor's wall on the walker's side (it comes in above it).
    `shover_toilet` is the template of the shover's toilet (its own by
    default). Returns (characters, props, lines, info) for make_levels."""
    f = Frame(mirror)
    at = f.at
    f.upright(-SIDE, FOOT, head)
    f.upright(SIDE, FOOT, rock_y - 0.55)
    f.upright(SIDE, rock_y + 0.55, STOP_UNDER)
    close_shover_side(f)
    rock = (SIDE, rock_y)
    shover_body = (SIDE + 0.75, rock_y)
    walker_feet = (-1.4, 2.55)
    walker_toilet = (walker_toilet_x, rock_y - 1.6)
    shover_toilet = shover_toilet or TOILET_OF[shover]
    walker_line = [(walker_feet[0], walker_feet[1] + BODY), (0.0, head + 0.4), (0.2, rock_y - 0.3),
                   (SIDE + 0.35, rock_y - 0.3), (walker_toilet[0], walker_toilet[1] + TOILET_TOP)]
    shover_line = [shover_body, (rock[0] + 0.4, rock_y), (shover_body[0] + 0.2, rock_y + 0.6),
                   (shover_toilet_at[0], shover_toilet_at[1] + TOILET_TOP)]
    lines = sorted([[at(*p) for p in shover_line], [at(*p) for p in walker_line]], key=length)
    characters = [(shover, IDS[shover], at(shover_body[0], rock_y - BODY)), (walker, IDS[walker], at(*walker_feet))]
    props = [nest("t0", shover_toilet, at(*shover_toilet_at)), nest("t1", TOILET_OF[walker], at(*walker_toilet))]
    props += f.walls + [volcano(at(0, -4.45), speed), nest("rock", "Prefabs/Rock", at(*rock))]
    return characters, props, lines, info_of(shover_toilet, len(f.walls))


IDS = {"Men": "men", "Girl": "girl"}


def info_of(shover_toilet, walls, pattern="rock_corridor", walls_baseline="shot"):
    return {"pattern": pattern, "hazards": ["volcano"], "any": shover_toilet == "Prefabs/ToiletOther",
            "characters": 2, "walls": walls, "baselines": {"a": "blocked", "b": walls_baseline, "c": "none"},
            "gap": None, "jitter": None, "detour": None,
            "attempt": 0, "salt": 0, "relax": 0}


def crossing(walker, shover, speed=1.0, rock_y=-0.4, head=2.8, mirror=False, shover_toilet=None,
             shover_toilet_at=(-1.7, 0.2), walker_toilet_x=1.25, shover_line=None, walker_line=None):
    """The corridor level where the shover crosses the corridor itself.

    The shover stands in its closed room beside the rock's opening and its
    toilet lies on the walker's side, so its only way out is through the
    opening, across the lane and out by a second opening in the far wall
    just above where the rock lands: walking out, it shoves the rock across
    ahead of it. The walker still comes down the whole corridor and leaves
    through the rock's opening, so the two pass through the same stretch of
    the lane, going opposite ways, and the bodies do not fit past each other
    in it: the shover has to be out before the walker comes down."""
    f = Frame(mirror)
    at = f.at
    low, high = rock_y + 0.45, rock_y + 1.45  # the far wall's opening, above the landed rock
    f.upright(-SIDE, FOOT, low)
    f.upright(-SIDE, high, head)
    f.upright(SIDE, FOOT, rock_y - 0.55)
    f.upright(SIDE, rock_y + 0.55, STOP_UNDER)
    close_shover_side(f)
    shover_body = (SIDE + 0.75, rock_y)
    walker_feet = (-1.4, 2.55)
    walker_toilet = (walker_toilet_x, rock_y - 1.6)
    shover_toilet = shover_toilet or TOILET_OF[shover]
    lines = sorted([[at(*p) for p in shover_line], [at(*p) for p in walker_line]], key=length)
    characters = [(shover, IDS[shover], at(shover_body[0], rock_y - BODY)), (walker, IDS[walker], at(*walker_feet))]
    props = [nest("t0", shover_toilet, at(*shover_toilet_at)), nest("t1", TOILET_OF[walker], at(*walker_toilet))]
    props += f.walls + [volcano(at(0, -4.45), speed), nest("rock", "Prefabs/Rock", at(SIDE, rock_y))]
    return characters, props, lines, info_of(shover_toilet, len(f.walls), "rock_crossing", "meet, shot")
