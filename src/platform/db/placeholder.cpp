// Replaced as the folder gets code.
