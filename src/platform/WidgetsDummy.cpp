// placeholder until the widget parts of the platform layer exist
