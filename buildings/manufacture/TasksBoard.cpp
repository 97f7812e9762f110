/*
 * Attaches the board's component to the scene object it is given.
 */
#include "buildings/manufacture/TasksBoard.h"

#include "engine/scene/GameObject.h"

namespace rm {

Component* TasksBoard::Create(GameObject& object) {
    return object.addComponent<TasksBoard>();
}

} // namespace rm
