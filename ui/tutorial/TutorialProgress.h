#pragma once
// The tutorial's triggers live with the features that fire them (the delivery truck, the parking
// spots, the ramp, the press, the parts sales); each checks the player's current step, moves it on
// (saved at once) and shows the page of the new step. AdvanceTutorial is that one move:
//
//   AdvanceTutorial(2, 1, 1);   // a vehicle bought from a truck, at step 1
//   AdvanceTutorial(4, 3, 4);   // the ramp popup opened, at step 3 or 4
//   AdvanceTutorial(7, 1, 6);   // the stripped body collected, at step 6 or lower
//
// The pages and their triggers:
//
//   page  trigger                                                      at step
//   1     a delivery truck finishes arriving (the step stays 1)        1
//   2     a vehicle bought from the small or the big truck             1
//   3     a vehicle moved from a parking spot onto a ramp              2
//   4     the ramp popup opened                                        3 or 4
//   5     dismantling started from the ramp popup                      4
//   6     the body finished detaching (timer, diamonds, or found at start-up)  5
//   7     the stripped body collected from the ramp for the press      6 or lower
//   8     the vehicle-press popup opened                               7
//   9     the list of vehicles to press opened                         8
//   10    a vehicle added to the press                                 9
//   11    the vehicle-parts sales popup opened                         10
//   12    a vehicle selected in the parts-sales popup                  11
//   13    the last part of the selected vehicle sold                   12
namespace rm {

// When the player's tutorial step is within [fromLowest, fromHighest], sets it to `next` (saved
// at once; a failed save is logged and the step holds in memory) and opens the tutorial popup at
// that page. Returns whether it did. Nothing happens without preferences or once the tutorial
// is over (step 14 is above every range a trigger names).
bool AdvanceTutorial(int next, int fromLowest, int fromHighest);

} // namespace rm
