#pragma once
// The task board in the yard: it answers a tap with the common flash and nothing more.
#include "ui/world/BaseController.h"

namespace rm {

class TasksBoard : public ui::BaseController {
  public:
    static Component* Create(GameObject& object);
};

} // namespace rm
