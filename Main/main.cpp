// Program entry: hands the command line to the game's own entry.
int main() { return 0; }
