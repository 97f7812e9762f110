#pragma once
// A player action (and every timer save and start-up stage) as the action runner takes it: a
// test pass that says what the action costs or why it cannot be done, with no side effects;
// the writes, which the runner puts into one unit of work of the save; and what changes in
// memory and on screen once the writes are committed.
//
//   GameAction buy{"buy parking spot 3"};
//   buy.test = [&] { return ActionCheck::Costs({.money = price}); };
//   buy.write = [&] { return db.BuyParkingSlot(3, cid) != nullptr; };
//   buy.apply = [&] { spot.ShowOwned(); };
//   hub.Run(buy);
//
// The runner charges the cost itself, inside the same unit, before `write` runs: a write never
// charges, and nothing in the game compares a balance with a price but the runner's test pass.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rm {

// What an action takes from the player. Zero fields take nothing.
struct ActionCost {
    float money = 0.f; // dollars
    int diamonds = 0;
    int energy = 0;
    // Warehouse stock the action uses up: item id and quantity.
    std::vector<std::pair<int, int>> items = {};
    // Warehouse room the action fills (units of stock it adds).
    int space = 0;
    // The company level the action needs.
    int level = 0;
};

// Why an action cannot be done now. Each has one prompt, opened by the shortfall hook the user
// interface installs; Invalid has none (the action makes no sense in this state: logged only).
enum class Shortfall {
    None,
    Money,
    Diamonds,
    Energy,
    Items,
    Space,           // the warehouse
    PressSpace,      // the vehicle press storage
    PartsSalesSpace, // the parts-sales building
    ShowroomSpace,   // the showroom
    Place,           // no free spot or ramp of the level a vehicle needs (reason: the message key)
    Level,
    Invalid,
};

const char* ShortfallName(Shortfall s);

struct ActionCheck {
    ActionCost cost;
    Shortfall shortfall = Shortfall::None;
    // For Invalid: why, for the log.
    std::string reason;
    // For Money: the balance the price was held against (the prompt shows both).
    float balance = 0.f;

    bool Allowed() const { return shortfall == Shortfall::None; }

    static ActionCheck Costs(ActionCost cost) {
        ActionCheck c;
        c.cost = std::move(cost);
        return c;
    }
    static ActionCheck Free() { return {}; }
    static ActionCheck Refuse(Shortfall why, std::string reason = {}) {
        ActionCheck c;
        c.shortfall = why;
        c.reason = std::move(reason);
        return c;
    }
    static ActionCheck Invalid(std::string reason) { return Refuse(Shortfall::Invalid, std::move(reason)); }
};

enum class ActionOutcome {
    Done,      // stored, charged and applied
    Short,     // a balance, the stock or the room was short: the prompt opened, nothing changed
    Refused,   // the test pass refused it (Invalid): nothing changed
    NotStored, // the save did not take it: rolled back, nothing charged, nothing applied
};

struct GameAction {
    explicit GameAction(std::string actionName) : name(std::move(actionName)) {}

    // For the log and the crash test's trace.
    std::string name;
    // Pure: reads the state, changes nothing. Unset: free and always allowed.
    std::function<ActionCheck()> test;
    // The stores, inside the unit of work. Returns false when the action must not be kept
    // (a statement the save refused fails the unit anyway). Unset: nothing to store.
    std::function<bool()> write;
    // After the commit: the in-memory records and the scene. Never writes to the save.
    std::function<void()> apply;
    // Replaces the hub's shortfall hook for this action (a popup with its own prompt).
    std::function<void(const ActionCheck&)> onShortfall;
};

} // namespace rm
