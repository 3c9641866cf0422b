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


def layout(walker, shover, speed=1.0, rock_y=-0.6, head=2.8, mirror=False, shover_toilet=None,
           walker_toilet_x=1.2, shover_toilet_at=(2.1, 0.9)):
    """The corridor level, its opening on the right (left when mirrored).

    `walker` goes down the corridor, `shover` shoves the rock; `rock_y` is
    the height of the opening and of the rock, `head` the top of the
    corridor's wall on the walker's side (it comes in above it).
    `shover_toilet` is the template of the shover's toilet (its own by
    default). Returns (characters, props, lines, info) for make_levels."""
    sx = -1.0 if mirror else 1.0

    def at(x, y):
        return (round(sx * x, 3), round(y, 3))
    walls = []

    def wall(centre, size, name=None):
        node = nest("w%d" % len(walls), "Prefabs/Wall", at(*centre), scale=[round(size[0], 3), round(size[1], 3)])
        if name:
            node["name"] = name
        walls.append(node)

    def upright(x, y0, y1):
        wall((x, (y0 + y1) / 2), (0.3, y1 - y0))

    def across(y, x0, x1, name=None):
        wall(((x0 + x1) / 2, y), (x1 - x0, 0.3), name)
    # the corridor: 0.8 inside, its walls clear of the buttons at the foot
    # of the screen, closed at the foot by walls above them
    inner, seal, stop_y = 0.4, -3.65, 3.75
    side, foot, stop_under = inner + 0.15, seal - 0.15, stop_y - 0.15
    upright(-side, foot, head)
    upright(side, foot, rock_y - 0.55)
    upright(side, rock_y + 0.55, stop_under)
    across(stop_y, -side - 0.15, side + 0.15, "VolcanoStop")
    across(2.0, side + 0.15, 2.9)  # the shover's side is closed above ...
    across(seal, side + 0.15, 2.9)  # ... and below
    across(seal, -2.9, -side - 0.15)
    rock = (side, rock_y)
    shover_body = (side + 0.75, rock_y)
    walker_feet = (-1.4, 2.55)
    walker_toilet = (walker_toilet_x, rock_y - 1.6)
    shover_toilet = shover_toilet or TOILET_OF[shover]
    walker_line = [(walker_feet[0], walker_feet[1] + BODY), (0.0, head + 0.4), (0.2, rock_y - 0.3),
                   (side + 0.35, rock_y - 0.3), (walker_toilet[0], walker_toilet[1] + TOILET_TOP)]
    shover_line = [shover_body, (rock[0] + 0.4, rock_y), (shover_body[0] + 0.2, rock_y + 0.6),
                   (shover_toilet_at[0], shover_toilet_at[1] + TOILET_TOP)]
    lines = sorted([[at(*p) for p in shover_line], [at(*p) for p in walker_line]], key=length)
    ids = {"Men": "men", "Girl": "girl"}
    characters = [(shover, ids[shover], at(shover_body[0], rock_y - BODY)), (walker, ids[walker], at(*walker_feet))]
    props = [nest("t0", shover_toilet, at(*shover_toilet_at)), nest("t1", TOILET_OF[walker], at(*walker_toilet))]
    props += walls + [volcano(at(0, -4.45), speed), nest("rock", "Prefabs/Rock", at(*rock))]
    info = {"pattern": "rock_corridor", "hazards": ["volcano"], "any": shover_toilet == "Prefabs/ToiletOther",
            "characters": 2, "walls": len(walls), "baselines": {"a": "blocked", "b": "shot", "c": "none"},
            "gap": None, "jitter": None, "detour": None,
            "attempt": 0, "salt": 0, "relax": 0}
    return characters, props, lines, info
