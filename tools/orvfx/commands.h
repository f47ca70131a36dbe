// The orvfx commands. Each answers the process exit code: 0 on success, 1 when the
// work failed, 2 for a usage error; failures print one line on standard error.
#pragma once

namespace orvfx {

int runInfo(int argc, char** argv);
int runRender(int argc, char** argv);
int runBench(int argc, char** argv);
int runSnapshot(int argc, char** argv);
int runEdit(int argc, char** argv);

}  // namespace orvfx
