// The game library's anchor while it has no other sources.
