// The zolt program: reads the command line, builds the real (or headless) platform and the
// program on it, and runs the station.
int main() { return 0; }
