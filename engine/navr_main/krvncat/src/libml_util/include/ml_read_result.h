#pragma once

// What the containers' readfile and readmem give. Bad lines are logged and skipped, not failures.
enum ML_READ_RESULT : int { ML_READ_OK = 0, ML_READ_E_FAILED = 1 };
