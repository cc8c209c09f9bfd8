/*
 * Creating a graphic or asking for its rectangle adds a RectTransform when the object has none.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rt {

void Graphic::Created() { RectTransform::Require(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::Require(gameObject()); }

}  // namespace rt
