// Placeholder so an empty library still builds.
