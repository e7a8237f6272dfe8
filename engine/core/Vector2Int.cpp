/*
 * Lets the pair be read by its field names x and y.
 */
#include "engine/core/Vector2Int.h"

#include "engine/core/FieldCodec.h"

namespace sk {

SK_REGISTER(Vector2Int) { RegisterRecord<Vector2Int>("Vector2Int").Field("x", &Vector2Int::x).Field("y", &Vector2Int::y); }

}  // namespace sk
