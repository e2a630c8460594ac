// Entry point; the shell is built in app/.
int main() { return 0; }
