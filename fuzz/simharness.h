#pragma once

class SimDatabase;

// practice-sim's database with the demo data, in memory for the whole fuzzing process;
// created on the first call.
SimDatabase& SimDemoDatabase();
