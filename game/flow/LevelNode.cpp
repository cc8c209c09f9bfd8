/*
 * Styles a node for its level, writing the ordinary look as explicitly as the current one so a
 * reused node sheds its earlier state.
 */
#include "game/flow/LevelNode.h"

#include "engine/core/Transform.h"

#include <string>

void LevelNode::Initiate(int level, bool isCurrentLevel) {
    transform().SetLocalScale(glm::vec3(isCurrentLevel ? kCurrentScale : 1.0f));
    // Level 10 gets an empty label and bossSprite; level 7 shows its number.
    const bool isBoss = level % 5 == 0;
    if (tmpLevel) {
        tmpLevel->SetColor(isCurrentLevel ? kCurrentColor : kOtherColor);
        tmpLevel->SetText(isBoss ? std::string() : std::to_string(level));
    }
    if (imageNode) imageNode->SetSprite(isBoss ? bossSprite : normalSprite);
    glm::vec3 position = transform().localPosition();
    position.z = 0.0f;
    transform().SetLocalPosition(position);
}
