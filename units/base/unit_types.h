#pragma once
// The ObjectType numbers of the units and buildings, as level streams store them and
// cObject::GetObjectType answers.
enum UnitType : int {
    UNIT_BUILD = 101,
    UNIT_BARRIER = 102,
    UNIT_WORKER = 104,
    UNIT_SOURCE = 106,
    UNIT_PLANT = 107,
    UNIT_ITEM = 108,
    UNIT_HERO = 109,
    UNIT_ALTAR = 110,
    UNIT_FIELD = 111,
    UNIT_LAKE = 112,
    UNIT_BASE_ENEMY = 113,
    UNIT_SKELETON = 114,
    UNIT_TOWER = 115,
    UNIT_ENEMY = 116,
    UNIT_GOBLIN = 117,
    UNIT_BANDIT = 118,
    UNIT_WAYPOINT = 119,
    UNIT_PRISON = 120,
    UNIT_WITCH = 121,
    UNIT_WIFE = 122,
    UNIT_BELL = 123,
    UNIT_BONFIRE = 124,
    UNIT_SUCCUB = 125,
    UNIT_TUNNEL_BUILD = 126,
    UNIT_SKELETON_WIZARD = 127,
    UNIT_ALTAR_ENEMY = 128,
    UNIT_TANK = 129,
    UNIT_WORKER_CLOUD = 130,
};

// The worker's state while it works at its target, and while it is cut off from home.
inline constexpr int kWorkerWorking = 8;
inline constexpr int kWorkerStranded = 10;
