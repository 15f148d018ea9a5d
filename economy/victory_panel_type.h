// The two kinds of result panel: one that shows the row of upgrade buttons and waits for a tap
// before its claim controls pop up, and one that pops the claim controls up at once. Authored
// on the result panel (economy/panel_behaviour.h) and read when the panel opens.
#pragma once

enum class VictoryPanelType { WithIncremental = 0, WithoutIncremental = 1 };
