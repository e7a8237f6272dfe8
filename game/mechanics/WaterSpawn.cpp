/*
 * Exposes the spawner's settings and its empty Spawn by name, so that content can refer to them.
 */
#include "game/mechanics/WaterSpawn.h"

#include "engine/core/FieldCodec.h"

SK_REGISTER(WaterSpawn) {
    sk::RegisterComponent<WaterSpawn, sk::Behaviour>("WaterSpawn")
        .Field("Obj_Water", &WaterSpawn::Obj_Water)
        .Field("Num", &WaterSpawn::Num)
        .Field("range", &WaterSpawn::range)
        .Method("Spawn", &WaterSpawn::Spawn);
}
