// zarvenia-player: plays one game in the play window.
int main() { return 0; }
