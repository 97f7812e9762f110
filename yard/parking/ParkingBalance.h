#pragma once
// The spot and ramp purchases and upgrades check the balance with the game's one check.
#include "ui/prompts/BalanceCheck.h"
