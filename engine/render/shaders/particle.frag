// A soft round puff.
in vec2 offset;
in vec4 particleColor;
in float visibility;

uniform vec3 fogColor;

out vec4 fragColor;

void main() {
  float edge = 1.0 - smoothstep(0.5, 1.0, length(offset));
  fragColor = vec4(mix(fogColor, particleColor.rgb, visibility), particleColor.a * edge);
}
