#pragma once
// The messages units send to the gameplay scene's input to tell it about events (code as the
// input kind), with the records some of them point to.
class cObject;

enum GameMessage : int {
    GAMEMSG_PATHS_CLOSED = 7000,
    GAMEMSG_PATHS_OPENED = 7001,
    GAMEMSG_WORKER_DELIVERED = 7002,
    GAMEMSG_SPELL_CAST = 7003,
    GAMEMSG_SPELL_ENDED = 7004,
    GAMEMSG_ACTIVATE = 7005,
    GAMEMSG_ENEMY_KILL_WORKERS = 7006,
    GAMEMSG_ENEMY_KILL_TOWERS = 7007,
    GAMEMSG_TIME_WARNING = 7008,
};

// The data of GAMEMSG_WORKER_DELIVERED.
struct DeliveryRecord {
    cObject* target;
    cObject* worker;
};
