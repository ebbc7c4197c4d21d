// Keeps the game library non-empty while its folders fill up.
namespace qrx { int gameLibraryAnchor = 0; }
