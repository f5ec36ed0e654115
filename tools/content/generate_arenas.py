#!/usr/bin/env python3
"""Writes the survival arenas assets/Map/survival_1.tmj .. survival_3.tmj (Tiled JSON maps).

Each arena is laid out below in world metres (x right, y up, the bottom-left corner at 0, 0);
change a layout and run again:
    python3 tools/content/generate_arenas.py [ASSETS_DIR]
The conventions are in docs/content.md ("Survival arenas").
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
PPM = 32
HEIGHT = 20  # metres, every arena

SKY, HAZE = "#ffa8c8e8", "#ffd8c8a0"


def arena(name, width, sky, solids, locations, spawn, camera):
    """solids: (class, name, x0, y0, x1, y1); locations: (class, name, shape, props) where shape
    is (x, y) for a point or (x0, y0, x1, y1) for a rectangle."""
    next_id = [1]

    def obj(cls, nm, shape, props=None):
        o = {"id": next_id[0], "name": nm, "type": cls, "rotation": 0, "visible": True}
        next_id[0] += 1
        if len(shape) == 2:
            o.update(x=round(shape[0] * PPM, 3), y=round((HEIGHT - shape[1]) * PPM, 3), width=0, height=0, point=True)
        else:
            x0, y0, x1, y1 = shape
            o.update(x=round(x0 * PPM, 3), y=round((HEIGHT - y1) * PPM, 3),
                     width=round((x1 - x0) * PPM, 3), height=round((y1 - y0) * PPM, 3))
        o["properties"] = [{"name": k, "type": t, "value": v} for k, t, v in (props or [])]
        return o

    def layer(lid, nm, objects):
        return {"id": lid, "name": nm, "type": "objectgroup", "visible": True, "opacity": 1, "x": 0, "y": 0,
                "draworder": "topdown", "objects": objects}

    background = [obj("Background", "Sky", (0, 0, width, HEIGHT), [("color", "color", sky)]),
                  obj("Background", "Haze", (0, 0, width, 6), [("color", "color", HAZE)])]
    ground = [obj(c, n, (x0, y0, x1, y1)) for c, n, x0, y0, x1, y1 in solids]
    locs = [obj(c, n, shape, props) for c, n, shape, props in locations]
    markers = [obj("Marker", "playerSpawnPoint", spawn), obj("Marker", "cameraInitialPoint", camera),
               obj("Marker", "marginLeft", (1, HEIGHT / 2)), obj("Marker", "marginRight", (width - 1, HEIGHT / 2)),
               obj("Marker", "marginTop", (width / 2, HEIGHT - 1)), obj("Marker", "marginBottom", (width / 2, 0))]
    layers = [layer(1, "Background", background), layer(2, "Ground", ground), layer(3, "Locations", locs),
              layer(4, "Markers", markers)]
    m = {"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
         "renderorder": "right-down", "width": width, "height": HEIGHT, "tilewidth": PPM, "tileheight": PPM,
         "infinite": False, "backgroundcolor": "#" + sky[3:], "nextlayerid": 5, "nextobjectid": next_id[0],
         "tilesets": [], "layers": layers,
         "properties": [{"name": "stageNameId", "type": "string", "value": name},
                        {"name": "survivalArena", "type": "bool", "value": True}]}
    path = os.path.join(ROOT, "Map", name + ".tmj")
    with open(path, "w") as f:
        json.dump(m, f, indent=1)
        f.write("\n")


# The survival kinds (SurvivalEnemy): soldiers, the parachutist, the vehicles, the bosses.
SOLDIERS = [0, 1, 2, 3, 4, 5, 8, 11]
PARACHUTIST, HELICOPTER, BOMBER, TANKS = 7, 100, 101, [102, 103]
BOSSES = [1000, 1001, 1002, 1004, 1005]
ALL = SOLDIERS + [PARACHUTIST, HELICOPTER, BOMBER] + TANKS + BOSSES


def only(*kinds):
    """The noSpawnTypes property of a location that takes only `kinds`."""
    return [("noSpawnTypes", "string", ",".join(str(k) for k in ALL if k not in kinds))]


ON_FOOT = only(*SOLDIERS)


def walls(width):
    return [("Wall", "Wall Left", 0, 0, 1, HEIGHT), ("Wall", "Wall Right", width - 1, 0, width, HEIGHT)]


def aircraft(width):
    return [("LocationBombardier", "Bombers", (width - 2, 14), only(BOMBER)),
            ("LocationHelicopter", "Helicopters", (width - 2, 11), only(HELICOPTER))]


def ground_loc(nm, x, y, walk, edge=False):
    """A ground location; those at the arena's edges also bring the tanks and the bosses in."""
    takes = SOLDIERS + (TANKS + BOSSES if edge else [])
    return ("LocationGround", nm, (x, y), [("walkX", "float", walk)] + only(*takes))


# 1: flat. One floor wall to wall, a house on each side, a lift in the middle of the right half.
W1 = 48
arena("survival_1", W1, SKY,
      [("Ground", "Ground", 0, 0, W1, 2)] + walls(W1),
      [ground_loc("Ground Left", 2.5, 2, 4, True), ground_loc("Ground Right", W1 - 2.5, 2, -4, True),
       ("LocationParachutist", "Drop", (8, 14, 40, 15), only(PARACHUTIST)),
       ("LocationHouse", "House Left", (10, 2, 14, 6), ON_FOOT), ("LocationHouse", "House Right", (34, 2, 38, 6), ON_FOOT),
       ("LocationElevator", "Lift", (28, 2, 30.5, 10), ON_FOOT)] + aircraft(W1),
      (24, 3), (24, 8))

# 2: two floors. The ground floor, steps at both ends up to an upper floor that spans the middle;
# a house on each floor, a lift beside the right step.
W2 = 52
arena("survival_2", W2, "#ffb8c8d8",
      [("Ground", "Ground", 0, 0, W2, 2),
       ("Platform", "Step Left", 3, 3.7, 7, 4.2), ("Platform", "Step Right", 41, 3.7, 45, 4.2),
       ("Platform", "Upper Floor", 9, 5.9, 39, 6.4)] + walls(W2),
      [ground_loc("Ground Left", 2.5, 2, 4, True), ground_loc("Ground Right", W2 - 2.5, 2, -4, True),
       ground_loc("Upper Left", 10, 6.4, 4),
       ("LocationParachutist", "Drop", (8, 15, 44, 16), only(PARACHUTIST)),
       ("LocationHouse", "House Down", (14, 2, 18, 5.4), ON_FOOT), ("LocationHouse", "House Up", (30, 6.4, 34, 10.4), ON_FOOT),
       ("LocationElevator", "Lift", (46.5, 2, 49, 10.5), ON_FOOT)] + aircraft(W2),
      (24, 7.4), (24, 9))

# 3: a pit. Two raised sides, stepped down into a pit in the middle; a lift lowers its units into
# the pit, one ground location lets them out of its floor.
W3 = 48
arena("survival_3", W3, "#ffe0b890",
      [("Ground", "Side Left", 0, 0, 16, 4.5), ("Ground", "Step Left", 16, 0, 18, 2.4),
       ("Ground", "Pit", 18, 0, 30, 0.8), ("Ground", "Step Right", 30, 0, 32, 2.4),
       ("Ground", "Side Right", 32, 0, W3, 4.5)] + walls(W3),
      [ground_loc("Ground Left", 2.5, 4.5, 4, True), ground_loc("Ground Right", W3 - 2.5, 4.5, -4, True),
       ground_loc("Pit Floor", 24, 0.8, 3),
       ("LocationParachutist", "Drop", (6, 15, 42, 16), only(PARACHUTIST)),
       ("LocationHouse", "House", (10, 4.5, 14, 8), ON_FOOT),
       ("LocationElevator", "Lift", (20, 0.8, 22.5, 9), ON_FOOT)] + aircraft(W3),
      (40, 5.5), (24, 8))
